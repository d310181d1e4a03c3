#include "game/ui/UISetting.h"

#include <algorithm>
#include <array>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameData.h"
#include "game/services/SocialLogin.h"
#include "game/services/TamselGameConfig.h"
#include "game/services/VibrationController.h"

namespace sf {

REGISTER_COMPONENT(UISetting, FIELD(isPlaySfxClose), FIELD(mainView), FIELD(isLoadFromResources), FIELD(isBackable),
                   FIELD(isPoolingWhenClose), FIELD(isPlayAnimationClose), FIELD(controller), FIELD(btClose),
                   FIELD(toggleOffSound), FIELD(toggleOffMusic), FIELD(btRate), FIELD(btLogFb),
                   FIELD(count, Between(0, 1000)), FIELD(toggleVibration), FIELD(toggleFullScreen),
                   FIELD(btQualityDown), FIELD(btQualityUp), FIELD(txtQuality), FIELD(toggleShadow));

namespace {

constexpr int kTopQuality = 4;  // levels run 0..kTopQuality

// Switches reach the disk at once, so a change survives even a run that is killed.
void SaveSettings() {
  if (GameData* data = GameData::Live()) data->SaveDataUser();
  else if (!PlayerPrefs::Save()) Log::Warning("The settings could not be saved: {}", PlayerPrefs::LastProblem());
}

}  // namespace

void UISetting::Awake() {
  if (btClose) btClose->AddListener([this] { Close(); });
  if (btLogFb) btLogFb->AddListener([this] { ClickLogFb(); });
  if (toggleOffMusic) toggleOffMusic->AddListener([this](bool v) { OnMusicChanged(v); });
  if (toggleOffSound) toggleOffSound->AddListener([this](bool v) { OnSoundChanged(v); });
  if (toggleVibration) toggleVibration->AddListener([this](bool v) { OnVibrationChanged(v); });
  if (toggleFullScreen) toggleFullScreen->AddListener([this](bool v) { OnFullScreenChanged(v); });
  if (btQualityDown) btQualityDown->AddListener([this] { ChangeQuality(-1); });
  if (btQualityUp) btQualityUp->AddListener([this] { ChangeQuality(1); });
  if (toggleShadow) toggleShadow->AddListener([this](bool v) { OnShadowChanged(v); });
}

void UISetting::OnEnable() {
  // The listeners hear these too, and find nothing changed.
  if (toggleOffMusic) toggleOffMusic->SetIsOn(GameData::userData.isOffMusic);
  if (toggleOffSound) toggleOffSound->SetIsOn(GameData::userData.isOffSound);
  if (toggleVibration) toggleVibration->SetIsOn(VibrationController::IsOn());
  if (toggleFullScreen) toggleFullScreen->SetIsOn(IsFullScreenStored());
  if (toggleShadow) toggleShadow->SetIsOn(TamselGameConfig::shadowOn);
  ShowQuality();
  countTemp = 0;
}

// ---- switches ----------------------------------------------------------------------------

void UISetting::OnMusicChanged(bool isOff) {
  if (isOff == GameData::userData.isOffMusic) return;
  GameData::Instance()->SetMucsicSetting(isOff);
  SaveSettings();
}

void UISetting::OnSoundChanged(bool isOff) {
  if (isOff == GameData::userData.isOffSound) return;
  GameData::Instance()->SetSoundSetting(isOff);
  SaveSettings();
}

void UISetting::OnVibrationChanged(bool isOn) {
  if (isOn == VibrationController::IsOn()) return;
  VibrationController::SetOn(isOn);
  SaveSettings();
}

void UISetting::OnFullScreenChanged(bool isOn) {
  if (isOn == IsFullScreenStored()) return;
  PlayerPrefs::SetInt(KEY_FULL_SCREEN, isOn ? 1 : 0);
  Screen::requestFullScreen(isOn);
  SaveSettings();
}

bool UISetting::IsFullScreenStored() { return PlayerPrefs::GetInt(KEY_FULL_SCREEN, 0) != 0; }

// ---- graphics quality --------------------------------------------------------------------

int UISetting::QualityInUse() {
  const int level = TamselGameConfig::quanlityLevel;
  return level >= 0 && level <= kTopQuality ? level : 0;
}

std::string UISetting::QualityName(int level) {
  static constexpr std::array<const char*, kTopQuality + 1> kNames{"Lowest", "Low", "Medium", "High", "Highest"};
  const int shown = std::clamp(level, 0, kTopQuality);
  return std::to_string(shown) + " " + kNames[size_t(shown)];
}

void UISetting::ChangeQuality(int step) {
  TamselGameConfig* config = TamselGameConfig::Live();
  if (!config) {
    Log::Warning("The quality level cannot change: the quality service is not running");
    return;
  }
  const int level = std::clamp(QualityInUse() + step, 0, kTopQuality);
  if (level == TamselGameConfig::quanlityLevel) return;
  config->SettingQuantity(level);  // applies the level and saves it
  ShowQuality();
}

void UISetting::OnShadowChanged(bool isOn) {
  if (isOn == TamselGameConfig::shadowOn) return;
  TamselGameConfig* config = TamselGameConfig::Live();
  if (!config) {
    Log::Warning("The shadows cannot change: the quality service is not running");
    if (toggleShadow) toggleShadow->SetIsOn(TamselGameConfig::shadowOn);
    return;
  }
  config->SetShadowOn(isOn);  // applies the switch and saves it
}

void UISetting::ShowQuality() {
  const int level = QualityInUse();
  if (txtQuality) txtQuality->text = QualityName(level);
  if (btQualityDown) btQualityDown->interactable = level > 0;
  if (btQualityUp) btQualityUp->interactable = level < kTopQuality;
  // Level 0's preset draws no shadows: the switch would change nothing there.
  if (toggleShadow) toggleShadow->interactable = QualitySettings::Preset().shadowMapSize > 0;
}

// ---- social login ------------------------------------------------------------------------

void UISetting::ClickLogFb() {
  ++countTemp;
  if (countTemp <= count) return;
  countTemp = 0;
  Login();
}

void UISetting::Login(int retriesLeft) {
  // Nothing here refers to the screen: the attempt goes on if it closes meanwhile.
  SocialLogin* login = SocialLogin::Instance();
  if (!login->IsInitialized()) {
    login->Init(
        [login, retriesLeft] {
          if (login->IsInitialized()) {
            login->ActivateApp();
            Login(retriesLeft);
          } else if (retriesLeft > 0) {
            Login(retriesLeft - 1);
          } else {
            Log::Info("Login: the login layer did not initialise");
          }
        },
        [](bool) {});
    return;
  }
  if (login->IsLoggedIn()) return;
  login->LogInWithReadPermissions({"public_profile"}, [retriesLeft](const LoginResult& result) {
    if (!result.isCancelled && result.error.empty()) {
      Log::Info("Login: signed in as {}", SocialLogin::PlayerId());
      return;
    }
    if (result.error.find(SocialLogin::ERROR_DIFFERENT_USER) != std::string::npos && retriesLeft > 0) {
      Login(retriesLeft - 1);
      return;
    }
    Log::Info("Login: {}", result.isCancelled ? std::string("cancelled") : result.error);
  });
}

}  // namespace sf
