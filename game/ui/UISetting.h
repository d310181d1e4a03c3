#pragma once
// UISetting: the settings screen ("ui_setting"), opened from the home screen. Switches
// for music, sound effects, vibration and full screen, the graphics quality level (0-4,
// lower and higher buttons) and the shadow switch take effect at once and are kept
// (music and sound in the profile, the others in the settings store).
// A switch that is on means what its label says: "Mute music" on is music off.
// The shadow switch can be pressed only at levels whose preset draws shadows.
// The social-login button starts a login only on its eleventh press since the screen
// opened or since the last attempt. The keyboard and a gamepad move a focus over the
// screen (UINavigation).

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/ui/BaseUI.h"

namespace sf {

class Button;
class Text;
class Toggle;

class UISetting : public BaseUI {
public:
  SF_COMPONENT(UISetting)

  Ref<Button> btClose;
  Ref<Toggle> toggleOffSound;    // on: sound effects off
  Ref<Toggle> toggleOffMusic;    // on: music off
  Ref<Button> btRate;            // no action
  Ref<Button> btLogFb;           // the social login, after count + 1 presses
  int countTemp = 0;             // presses counted since the screen opened or the last login
  int count = 10;                // [Limit: 0..1000] presses that do nothing
  Ref<Toggle> toggleVibration;   // on: vibration on
  Ref<Toggle> toggleFullScreen;  // on: full screen
  Ref<Button> btQualityDown;     // one quality level lower
  Ref<Button> btQualityUp;       // one quality level higher
  Ref<Text> txtQuality;          // the level in use
  Ref<Toggle> toggleShadow;      // on: shadows on

  static constexpr std::string_view KEY_FULL_SCREEN = "FULL_SCREEN";
  static constexpr int kLoginRetries = 1;  // a login attempt starts again at most this often

  void Awake() override;
  void OnEnable() override;

  // ---- switches ------------------------------------------------------------------------
  void OnMusicChanged(bool isOff);
  void OnSoundChanged(bool isOff);
  void OnVibrationChanged(bool isOn);
  void OnFullScreenChanged(bool isOn);
  static bool IsFullScreenStored();

  // ---- graphics quality ------------------------------------------------------------------
  // Moves the quality level by step (clamped to 0..4) and applies it at once.
  void ChangeQuality(int step);
  void OnShadowChanged(bool isOn);
  // The level the game plays with: a stored level outside 0..4 plays as 0.
  static int QualityInUse();
  // The words the screen shows for a level.
  static std::string QualityName(int level);

  // ---- social login --------------------------------------------------------------------
  void ClickLogFb();
  // One login attempt: initialises the login layer when needed and logs in; a layer that
  // will not initialise, or answers "different user", is tried kLoginRetries more times.
  static void Login(int retriesLeft = kLoginRetries);

private:
  void ShowQuality();
};

}  // namespace sf
