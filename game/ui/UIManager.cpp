#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Extensions.h"
#include "game/core/GameData.h"
#include "game/core/ScreenHooks.h"
#include "game/core/DebugCustom.h"
#include "game/services/GraphicManager.h"
#include "game/services/SoundCode.h"
#include "game/services/SoundController.h"
#include "game/ui/BaseUI.h"
#include "game/ui/PopupToastMessage.h"
#include "game/ui/PopupWaiting.h"
#include "game/ui/Tooltips.h"
#include "game/ui/UIIcons.h"
#include "game/ui/UIKey.h"
#include "game/ui/UIReward.h"

namespace sf {

REGISTER_COMPONENT(UIManager, FIELD(pathPrefix), FIELD(notice), FIELD(tooltips), FIELD(toast), FIELD(waiting),
                   FIELD(shieldUI), FIELD(imgFade), FIELD(groupScreenOverlayUI), FIELD(cameraUI));

namespace {
constexpr std::string_view kPopupLayer = "Popup";
constexpr std::string_view kMusicInGame = "bgm_03";
}  // namespace

// ---- engine steps --------------------------------------------------------------------

void UIManager::Awake() {
  DontDestroyOnLoad(gameObject());
  // The game below the screens opens them and shows messages through these hooks.
  Ref<UIManager> self(this);
  screenOpener = ScreenHooks::open.Connect([self](std::string_view key) {
    if (UIManager* manager = self.Get()) manager->LoadUI(key, true, false);
  });
  screenCloser = ScreenHooks::close.Connect([self](std::string_view key) {
    if (UIManager* manager = self.Get())
      if (BaseUI* screen = manager->GetActiveUI(key)) screen->Close();
  });
  rewardOpener = ScreenHooks::openReward.Connect([self](std::string_view sceneName, int reward) {
    UIManager* manager = self.Get();
    if (auto* screen = dynamic_cast<UIReward*>(manager ? manager->LoadUI(UIKey::REWARD, true, false) : nullptr))
      screen->Init(sceneName, reward);
  });
  toaster = ScreenHooks::toast.Connect([self](std::string_view text) {
    if (UIManager* manager = self.Get()) manager->ShowToastMessage(text);
  });
  shield = ScreenHooks::waitingShield.Connect([self](bool isOn) {
    if (UIManager* manager = self.Get()) manager->ActiveShieldWaiting(isOn);
  });
  anyOpen = ScreenHooks::isAnyOpen.Connect([self] {
    const UIManager* manager = self.Get();
    return manager && manager->IsAnyScreenOpen();
  });
  movementCover = Engine::Current().System<Input>().movementCover.Connect([self] {
    const UIManager* manager = self.Get();
    return manager && manager->IsFloorCovered();
  });
  // The goods pictures the graphic manager hands out are baked from the goods' look.
  goodsPictures = GraphicManager::pictureOfGoods.Connect(
      [](ItemType type) { return UIIcons::Get("UI/Icons/Items/" + ItemTemplateName(type)); });
  sceneLoaded = SceneManager::OnSceneLoaded([self](const std::string&) {
    UIManager* manager = self.Get();
    if (manager && manager->tooltips && manager->tooltips->gameObject()->activeSelf()) manager->tooltips->Close();
  });
}

void UIManager::OnDestroy() {
  sceneLoaded.Reset();
  screenOpener.Disconnect();
  screenCloser.Disconnect();
  rewardOpener.Disconnect();
  toaster.Disconnect();
  shield.Disconnect();
  anyOpen.Disconnect();
  movementCover.Disconnect();
}

void UIManager::Update() {
  if (Engine::Current().System<Input>().isBackPressed() && CanBack()) Back();
}

// ---- screens -------------------------------------------------------------------------

BaseUI* UIManager::LoadUI(std::string_view key, bool isBackable, bool isPoolingWhenClose) {
  BaseUI* screen = nullptr;
  // An entry whose screen is gone counts as a miss, and the newly built screen then replaces it
  // under the same key.
  if (auto cached = cachedUIs.find(key); cached != cachedUIs.end() && cached->second) {
    screen = cached->second.Get();
    // HideUI may have parked the screen under groupScreenOverlayUI, so it is moved back to the
    // root before it is shown.
    screen->transform()->SetParent(static_cast<Transform*>(nullptr), false);
  } else {
    std::string path = pathPrefix + std::string(key);
    std::string error;
    TemplateRef made = Resources::Load(path, &error);
    GameObject* object = made ? Instantiate(made) : nullptr;
    screen = object ? object->GetComponent<BaseUI>() : nullptr;
    if (!screen) {
      DebugCustom::LogWarning("UI key not found=" + std::string(key));
      if (object) Destroy(object);
      return nullptr;
    }
    // HideUI and GetActiveUI go by the object's name, so it must equal the key used in cachedUIs.
    object->name = std::string(key);
    DontDestroyOnLoad(object);
    cachedUIs[std::string(key)] = screen;
  }
  if (std::find(activeUIs.begin(), activeUIs.end(), screen) == activeUIs.end()) activeUIs.emplace_back(screen);
  if (Canvas* canvas = screen->GetComponent<Canvas>()) {
    // One step higher than the last order given, so that this screen sorts above those opened
    // before it.
    lastSortingOrder += SORTING_ORDER_STEP;
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->worldCamera = cameraUI;
    canvas->sortingLayerName = std::string(kPopupLayer);
    canvas->sortingOrder = lastSortingOrder;
  }
  screen->isBackable = isBackable;
  screen->isPoolingWhenClose = isPoolingWhenClose;
  screen->isLoadFromResources = true;
  screen->gameObject()->SetActive(true);
  return screen;
}

void UIManager::HideUI(BaseUI* uiObject) {
  if (!uiObject) return;
  const std::string& name = uiObject->gameObject()->name;
  // A pooled screen that is not in the cache yet is entered under its object name, where the next
  // LoadUI looks for it.
  if (!cachedUIs.count(name) && uiObject->isPoolingWhenClose) cachedUIs[name] = uiObject;
  if (activeUIs.empty() || !activeUIs.back()) return;
  BaseUI* top = activeUIs.back().Get();
  // Only the top screen closes the normal way. Any other is reported, dropped from the cache and
  // destroyed, even when it is set to be pooled.
  if (top != uiObject) {
    DebugCustom::LogWarning(fmt::format("HideUI={0}, LastestUI={1}", name, top->gameObject()->name));
    cachedUIs.erase(name);
    Destroy(uiObject->gameObject());
    return;
  }
  activeUIs.pop_back();
  if (uiObject->isPoolingWhenClose) {
    // Parking keeps the object alive, so its cachedUIs entry stays valid for the next LoadUI.
    if (groupScreenOverlayUI) uiObject->transform()->SetParent(groupScreenOverlayUI->transform(), false);
  } else {
    // The name is a reference into the object, so the cache entry must go before the object does.
    cachedUIs.erase(name);
    Destroy(uiObject->gameObject());
  }
  lastSortingOrder -= SORTING_ORDER_STEP;
}

BaseUI* UIManager::GetActiveUI(std::string_view key) const {
  for (const Ref<BaseUI>& ui : activeUIs)
    if (ui && ui->gameObject()->name == key && ui->gameObject()->activeSelf()) return ui.Get();
  return nullptr;
}

bool UIManager::CanBack() const {
  if (isFading) return false;
  return !activeUIs.empty() || (waiting && waiting->gameObject()->activeInHierarchy()) ||
         (notice && notice->gameObject()->activeInHierarchy());
}

bool UIManager::IsAnyScreenOpen() const {
  for (const Ref<BaseUI>& screen : activeUIs)
    if (screen && screen->gameObject()->activeInHierarchy()) return true;
  return false;
}

bool UIManager::IsFloorCovered() const {
  auto isUp = [](const Component* part) { return part && part->gameObject()->activeInHierarchy(); };
  for (const Ref<BaseUI>& screen : activeUIs)
    if (isUp(screen.Get()) && !screen->LetsThePlayerWalk()) return true;
  return isUp(notice.Get()) || isUp(waiting.Get()) || isUp(imgFade.Get()) || (shieldUI && shieldUI->activeInHierarchy());
}

void UIManager::Back() {
  if (notice && notice->IsBackable()) {
    notice->Back();
    return;
  }
  if (!activeUIs.empty() && activeUIs.back()) activeUIs.back()->Back();
}

// ---- shield and popups ---------------------------------------------------------------

void UIManager::ActiveShield(bool isOn, float delayDeactive) {
  if (!shieldUI) return;
  shieldUI->SetActive(isOn);
  if (!isOn) return;
  Ref<GameObject> shield = shieldUI;
  // The shield goes down by itself after the delay, so a forgotten off call does not leave it up
  // for good. A delay of zero or less means the default time. The captured Ref covers a shield
  // destroyed in the meantime.
  Extensions::StartDelayAction(this, delayDeactive > 0 ? delayDeactive : kShieldSecondsDefault, [shield] {
    if (shield && shield->activeSelf()) shield->SetActive(false);
  });
}

void UIManager::ActiveShieldWaiting(bool isOn) {
  if (waiting) waiting->gameObject()->SetActive(isOn);
}

void UIManager::ShowNotice(std::string_view content, PopupNoticeType popupType, bool isBackable, std::string_view title,
                           std::string_view labelYes, std::string_view labelNo, Action yesCallback,
                           Action noCallback, Action closeCallback) {
  if (!notice) return;
  notice->Show(content, popupType, isBackable, title, labelYes, labelNo, std::move(yesCallback),
               std::move(noCallback), std::move(closeCallback));
}

void UIManager::ShowToastMessage(std::string_view content) {
  if (toast) toast->Show(content);
}

std::string_view UIManager::MessageText(MessageTemplateType type) {
  switch (type) {
    case MessageTemplateType::COMEBACK_TOMORROW: return "Please come back tomorrow!";
    case MessageTemplateType::COMING_SOON: return "Coming soon next updated.";
  }
  // Reached when the value matches no case; the toast is then given an empty text.
  return {};
}

std::string_view UIManager::MessageText(MessageErrorType type) {
  switch (type) {
    case MessageErrorType::DEFAULT: return "An error occurred. Please try again later...";
    case MessageErrorType::NETWORK_CONNECTION_FAILED: return "Unable to connect. Please check your network connection.";
    case MessageErrorType::INSUFFICIENT_RESOURCES: return "Insufficient resources";
    case MessageErrorType::NOT_ENOUGH_GEMS: return "Not enough gems";
    case MessageErrorType::NOT_ENOUGH_GOLD: return "Not enough gold";
    case MessageErrorType::INVALID_NAME: return "Invalid name";
    case MessageErrorType::SUSPENDED_ACCOUNT: return "Your account has been suspended";
    case MessageErrorType::UPDATE_NEW_VERSION: return "Please update the lastest game version!";
    case MessageErrorType::SUSPENDED_ACCOUNT_AND_BLOCK_DEVICE: return "Your account and your device have been suspended.";
  }
  return {};
}

void UIManager::ShowToastMessage(MessageTemplateType type) { ShowToastMessage(MessageText(type)); }

void UIManager::ShowToastMessageError(MessageErrorType errorType) { ShowToastMessage(MessageText(errorType)); }

void UIManager::ShowWaiting(bool isOn) {
  if (!waiting) return;
  if (isOn) waiting->Show(kWaitingSeconds);
  else waiting->Close();
}

void UIManager::ShowTooltips(std::string_view content, std::string_view textAnchor) {
  if (content.empty()) {
    DebugCustom::LogWarning("Empty tooltips content ");
    return;
  }
  if (!tooltips) return;
  // By the thing the pointer last pressed; mid-screen before any pointer was seen.
  glm::vec2 at{Screen::width * 0.5f, Screen::height * 0.5f};
  // With no engine, no input system or a pointer x below zero, the point stays mid-screen, such as
  // (540, 960) on a 1080 by 1920 screen.
  if (Input* input = Engine::HasCurrent() ? Engine::Current().FindSystem<Input>() : nullptr;
      input && input->pointerPosition().x >= 0.0f)
    at = input->pointerPosition();
  tooltips->Show(content, at, textAnchor);
}

// ---- fade ----------------------------------------------------------------------------

void UIManager::Fade(FadeColor color, float fadingSpeedToMax, float fadingSpeedBackToMin, Action toMaxCallback,
                     Action toMinCallback) {
  // A call during a running fade is dropped together with its callbacks; for FadeToLoadScene this
  // means the scene is not loaded.
  if (isFading) return;
  isFading = true;
  ActiveShield(true, 0);
  ieFade.Start(this, FadeRoutine(color, fadingSpeedToMax, fadingSpeedBackToMin, std::move(toMaxCallback),
                                 std::move(toMinCallback)));
}

// Takes its arguments by value because the routine goes on over many frames after Fade has
// returned. Alpha is kept in a local, so the timing and the callbacks work even without an
// imgFade.
Routine UIManager::FadeRoutine(FadeColor color, float speedUp, float speedDown, Action toMax, Action toMin) {
  if (imgFade) {
    imgFade->color = color == FadeColor::Black ? glm::vec4{0, 0, 0, 0} : glm::vec4{1, 1, 1, 0};
    imgFade->gameObject()->SetActive(true);
  }
  float alpha = 0.0f;
  bool isRising = true;
  while (isFading) {
    co_await NextFrame();
    if (isRising) {
      // Speeds are in alpha per second: at 7 and 60 frames per second a frame adds about 0.117, so
      // full cover comes on the ninth frame.
      alpha = std::min(1.0f, alpha + speedUp * Time::deltaTime);
      if (imgFade) imgFade->color.w = alpha;
      if (alpha >= 1.0f) {
        isRising = false;
        // Runs once, while the picture is at full cover; the fall starts only after the next frame
        // wait.
        if (toMax) toMax();
      }
      continue;
    }
    alpha = std::max(0.0f, alpha - speedDown * Time::deltaTime);
    if (imgFade) imgFade->color.w = alpha;
    if (alpha <= 0.0f) {
      // Cleared before toMin runs, so CanBack no longer refuses because of this fade during the
      // callback.
      isFading = false;
      if (toMin) toMin();
      ActiveShield(false, 0);
      if (imgFade) imgFade->gameObject()->SetActive(false);
    }
  }
}

void UIManager::FadeToLoadScene(std::string_view sceneName, Action actionBeforeLoad) {
  // The view may not outlast this call, while the callback runs frames later, so the text is
  // copied.
  std::string name(sceneName);
  // Black comes in about 0.14 seconds and clears over one second. The action and then the scene
  // load run at full black, which hides the switch; an empty name runs the action alone.
  Fade(FadeColor::Black, 7.0f, 1.0f, [name, before = std::move(actionBeforeLoad)] {
    if (before) before();
    if (!name.empty()) SceneManager::LoadScene(name);
  });
}

// ---- sound ---------------------------------------------------------------------------

void UIManager::PlaySoundClick() {
  if (SoundController* sound = SoundController::Live()) sound->PlaySound(SoundCode::UI_BUTTONCLICK);
}

void UIManager::PlayMusicInGame() {
  if (SoundController* sound = SoundController::Live()) sound->PlayMusic(kMusicInGame);
}

}  // namespace sf
