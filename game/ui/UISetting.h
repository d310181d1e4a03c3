#pragma once
// UISetting: the settings screen ("ui_setting"), opened from the home screen. Switches
// for music, sound effects, vibration and full screen take effect at once and are kept
// (music and sound in the profile, vibration and full screen in the settings store).
// A switch that is on means what its label says: "Mute music" on is music off.
// The social-login button starts a login only on its eleventh press since the screen
// opened or since the last attempt. The keyboard and a gamepad move a focus over the
// screen (UINavigation).

#include <string_view>

#include "engine/core/Ref.h"
#include "game/ui/BaseUI.h"

namespace sf {

class Button;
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

  // ---- social login --------------------------------------------------------------------
  void ClickLogFb();
  // One login attempt: initialises the login layer when needed and logs in; a layer that
  // will not initialise, or answers "different user", is tried kLoginRetries more times.
  static void Login(int retriesLeft = kLoginRetries);
};

}  // namespace sf
