#pragma once
// UIManager: opens the game's screens by key over a stack, and owns the resident
// popups (notice, toast, waiting indicator, tooltip), an input shield, a full-screen
// fade and the UI camera. It lives in the boot scene and survives every scene change;
// the screens it loads survive with it. The home screen is placed in each map and is
// not managed here.
//
// A screen is made from the template "UI/" + key when opened and destroyed when it is
// handed back on close (pooled screens are parked and reused instead). Each opened
// screen's canvas is drawn 20 sorting steps above the one opened before it; the
// resident popups draw above every screen.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"
#include "game/ui/PopupNotice.h"

namespace sf {

class BaseUI;
class Camera;
class Image;
class PopupToastMessage;
class PopupWaiting;
class RectTransform;
class Tooltips;

enum class MessageErrorType : int32_t {
  DEFAULT = 0,
  NETWORK_CONNECTION_FAILED = 1,
  INSUFFICIENT_RESOURCES = 2,
  NOT_ENOUGH_GEMS = 3,
  NOT_ENOUGH_GOLD = 4,
  INVALID_NAME = 5,
  SUSPENDED_ACCOUNT = 6,
  UPDATE_NEW_VERSION = 7,
  SUSPENDED_ACCOUNT_AND_BLOCK_DEVICE = 8,
};
enum class MessageTemplateType : int32_t { COMEBACK_TOMORROW = 1, COMING_SOON = 2 };
enum class FadeColor : int32_t { White = 0, Black = 1 };

class UIManager : public Singleton<UIManager> {
public:
  SF_COMPONENT(UIManager)

  using Action = std::function<void()>;

  static constexpr std::string_view PATH = "UI/";
  std::string pathPrefix{PATH};        // folder of the screen templates
  Ref<PopupNotice> notice;
  Ref<Tooltips> tooltips;
  Ref<PopupToastMessage> toast;
  Ref<PopupWaiting> waiting;
  Ref<GameObject> shieldUI;            // full-screen, invisible input blocker
  Ref<Image> imgFade;                  // full-screen fade picture
  Ref<RectTransform> groupScreenOverlayUI;  // parent of parked (pooled, closed) screens
  Ref<Camera> cameraUI;                // given to every loaded screen's canvas
  bool isFading = false;
  std::map<std::string, Ref<BaseUI>, std::less<>> cachedUIs;  // screens made and not destroyed
  std::vector<Ref<BaseUI>> activeUIs;  // open screens, the last on top
  int lastSortingOrder = 0;            // sorting order of the last opened screen
  static constexpr int SORTING_ORDER_STEP = 20;

  static constexpr float kShieldSecondsDefault = 10.0f;  // automatic switch-off
  static constexpr int kWaitingSeconds = 20;              // ShowWaiting(true)

  // ---- engine steps --------------------------------------------------------------------
  void Awake() override;
  void Update() override;  // the back action (Escape, gamepad B)
  void OnDestroy() override;

  // ---- screens -------------------------------------------------------------------------
  // Opens the screen of the key (made from its template, or the cached one) above every
  // open screen; nullptr (and a diagnostic) when no template has that key.
  BaseUI* LoadUI(std::string_view key, bool isBackable = true, bool isPoolingWhenClose = false);
  // Takes back a screen that closed; called by BaseUI::Close only.
  void HideUI(BaseUI* uiObject);
  // The open screen of the key, or nullptr.
  BaseUI* GetActiveUI(std::string_view key) const;
  bool CanBack() const;
  // Closes the notice when it shows, else asks the top screen to go back.
  void Back();
  // True while something of ours covers the game and takes every pointer: an open
  // screen (its backdrop; but the van's order, which the player walks off), the notice,
  // the waiting popup, the shield or a fade. The input moves nobody meanwhile, whether
  // from the joystick, the keys or a gamepad.
  bool IsFloorCovered() const;

  // ---- shield, notice, toasts, waiting, fade, tooltips ---------------------------------
  // On: blocks the input, switching itself off after delayDeactive seconds (10 when 0 or
  // less) if still on. Off: lets the input through now.
  void ActiveShield(bool isOn, float delayDeactive = 0);
  // Shows or hides the waiting popup's object directly.
  void ActiveShieldWaiting(bool isOn);
  void ShowNotice(std::string_view content, PopupNoticeType popupType = PopupNoticeType::Yes, bool isBackable = true,
                  std::string_view title = "Notice", std::string_view labelYes = "OK", std::string_view labelNo = "Cancel",
                  Action yesCallback = {}, Action noCallback = {}, Action closeCallback = {});
  void ShowToastMessage(std::string_view content);
  void ShowToastMessage(MessageTemplateType type);
  void ShowToastMessageError(MessageErrorType errorType);
  static std::string_view MessageText(MessageTemplateType type);
  static std::string_view MessageText(MessageErrorType type);
  void ShowWaiting(bool isOn);
  // Fades a full-screen colour in at fadingSpeedToMax (opacity per second), calls
  // toMaxCallback at full cover, fades out at fadingSpeedBackToMin and calls
  // toMinCallback. A fade asked for while one runs is ignored.
  void Fade(FadeColor color, float fadingSpeedToMax, float fadingSpeedBackToMin, Action toMaxCallback = {},
            Action toMinCallback = {});
  // Fades to black and loads the scene (when the name is not empty) at full cover.
  void FadeToLoadScene(std::string_view sceneName, Action actionBeforeLoad = {});
  // alignment: a TextAnchor member name ("MiddleCenter").
  void ShowTooltips(std::string_view content, std::string_view textAnchor = "MiddleCenter");

  // ---- sound ---------------------------------------------------------------------------
  void PlaySoundClick();
  void PlayMusicInGame();

private:
  bool IsAnyScreenOpen() const;  // a screen of the stack is up (ScreenHooks::isAnyOpen)
  Routine FadeRoutine(FadeColor color, float speedUp, float speedDown, Action toMax, Action toMin);
  RoutineHandle ieFade;
  SceneManager::Subscription sceneLoaded;
  // ScreenHooks (open, openReward, toast, waitingShield, isAnyOpen) while the manager lives.
  HookConnection screenOpener;
  HookConnection rewardOpener;
  HookConnection screenCloser;
  HookConnection toaster;
  HookConnection shield;
  HookConnection anyOpen;
  HookConnection movementCover;  // Input::movementCover while the manager lives
  HookConnection goodsPictures; // GraphicManager::pictureOfGoods while the manager lives
};

}  // namespace sf
