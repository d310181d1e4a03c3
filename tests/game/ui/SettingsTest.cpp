#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Url.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameConfig.h"
#include "game/services/SocialLogin.h"
#include "game/services/SoundController.h"
#include "game/services/TamselGameConfig.h"
#include "game/services/VibrationController.h"
#include "game/ui/PopupToastMessage.h"
#include "game/ui/UIKey.h"
#include "game/ui/UINavigation.h"
#include "game/ui/UIRateApp.h"
#include "game/ui/UISetting.h"
#include "tests/support/ScreensFixture.h"

namespace sf::test {
namespace {

class SettingsTest : public ScreensTest {
protected:
  UISetting* OpenSettings() {
    auto* screen = dynamic_cast<UISetting*>(manager->LoadUI(UIKey::SETTING));
    EXPECT_NE(screen, nullptr);
    Frames();
    return screen;
  }
  UIRateApp* OpenRating() {
    auto* screen = dynamic_cast<UIRateApp*>(manager->LoadUI(UIKey::RATE));
    EXPECT_NE(screen, nullptr);
    RunFor(0.5);  // the opening animation
    return screen;
  }
  // One frame with the key or button down, as the window's event pump delivers it.
  void PressKey(Key k) {
    input->KeyDown(k);
    Frames();
    input->KeyUp(k);
    input->BeginFrame();
  }
  void PressPad(GamepadButton b) {
    input->GamepadButtonDown(b);
    Frames();
    input->GamepadButtonUp(b);
    input->BeginFrame();
  }
  // The switch's "ON" picture is on screen.
  static bool ShowsOn(const Toggle* toggle) {
    const Graphic* on = toggle ? toggle->graphic.Get() : nullptr;
    return on && on->enabled() && on->gameObject()->activeInHierarchy();
  }
  // What the settings file on disk says, read afresh.
  static UserData StoredProfile() {
    PlayerPrefs::Unload();
    UserData stored;
    from_json(nlohmann::json::parse(PlayerPrefs::GetString(GameData::DATA_USER_KEY, "{}")), stored);
    return stored;
  }
};

TEST_F(SettingsTest, SwitchesShowTheStoredStateTakeEffectAtOnceAndReachTheDisk) {
  GameData::userData.isOffMusic = true;
  VibrationController::SetOn(false);
  bool requested = false;
  HookConnection window = Screen::requestFullScreen.Connect([&requested](bool isOn) { requested = isOn; });
  UISetting* screen = OpenSettings();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->toggleOffMusic->isOn());  // music off shows its switch on
  EXPECT_TRUE(ShowsOn(screen->toggleOffMusic.Get()));
  EXPECT_FALSE(screen->toggleOffSound->isOn());
  EXPECT_FALSE(ShowsOn(screen->toggleOffSound.Get()));
  EXPECT_FALSE(screen->toggleVibration->isOn());
  EXPECT_FALSE(screen->toggleFullScreen->isOn());
  SoundController* sound = SoundController::Live();
  ASSERT_NE(sound, nullptr);

  Click(screen->toggleOffMusic.Get());
  EXPECT_FALSE(GameData::userData.isOffMusic);
  EXPECT_TRUE(sound->isMusicOn);
  Click(screen->toggleOffSound.Get());
  EXPECT_TRUE(GameData::userData.isOffSound);
  EXPECT_TRUE(ShowsOn(screen->toggleOffSound.Get()));
  EXPECT_FALSE(ShowsOn(screen->toggleOffMusic.Get()));
  EXPECT_FALSE(sound->isSoundOn);
  Click(screen->toggleVibration.Get());
  EXPECT_TRUE(VibrationController::IsOn());
  Click(screen->toggleFullScreen.Get());
  EXPECT_TRUE(requested);

  const UserData stored = StoredProfile();
  EXPECT_FALSE(stored.isOffMusic);
  EXPECT_TRUE(stored.isOffSound);
  EXPECT_EQ(PlayerPrefs::GetInt(VibrationController::KEY_ON, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(UISetting::KEY_FULL_SCREEN, -1), 1);

  // Opened again, it shows what was chosen, and setting the switches changes nothing.
  Click(screen->btClose.Get());
  RunFor(0.5);
  requested = false;
  screen = OpenSettings();
  EXPECT_FALSE(screen->toggleOffMusic->isOn());
  EXPECT_TRUE(screen->toggleOffSound->isOn());
  EXPECT_TRUE(screen->toggleFullScreen->isOn());
  EXPECT_FALSE(requested);
}

TEST_F(SettingsTest, OnlyTheEleventhPressOfTheLoginButtonLogsIn) {
  UISetting* screen = OpenSettings();
  ASSERT_NE(screen, nullptr);
  SocialLogin* login = SocialLogin::Instance();
  auto press = [&](int times) {
    for (int i = 0; i < times; ++i) Click(screen->btLogFb.Get());
  };
  press(10);
  EXPECT_EQ(login->initCalls + login->loginCalls, 0);
  press(1);
  EXPECT_EQ(login->loginCalls, 1);
  EXPECT_TRUE(login->IsLoggedIn());
  EXPECT_FALSE(SocialLogin::PlayerId().empty());
  PlayerPrefs::DeleteKey(SocialLogin::KEY_PLAYER);
  press(10);
  EXPECT_EQ(login->loginCalls, 1);
  press(1);
  EXPECT_EQ(login->loginCalls, 2);
}

TEST_F(SettingsTest, ALoginEndsOnEveryAnswerAndTriesAgainOnceAtMost) {
  struct Case {
    const char* what;
    bool isInitialising;
    LoginResult answer;
    int inits, logins;
    bool isSignedIn;
  };
  const std::string different = std::string("Login failed: ") + std::string(SocialLogin::ERROR_DIFFERENT_USER);
  const std::vector<Case> cases = {
      {"signed in", true, {}, 1, 1, true},
      {"cancelled", true, {true, ""}, 1, 1, false},
      {"an error", true, {false, "Network unreachable"}, 1, 1, false},
      {"always a different user", true, {false, different}, 1, 2, false},
      {"a layer that never initialises", false, {}, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::DeleteKey(SocialLogin::KEY_PLAYER);
    GameObject* holder = engine.CreateObject("SocialLogin");
    SocialLogin* login = holder->AddComponent<SocialLogin>();
    HookConnection init = SocialLogin::initAnswer.Connect([&c] { return c.isInitialising; });
    HookConnection answer = SocialLogin::loginAnswer.Connect([&c] { return c.answer; });
    UISetting::Login();
    EXPECT_EQ(login->initCalls, c.inits);
    EXPECT_EQ(login->loginCalls, c.logins);
    EXPECT_EQ(login->IsLoggedIn(), c.isSignedIn);
    UISetting::Login();  // once signed in, another attempt ends at once
    if (c.isSignedIn) {
      EXPECT_EQ(login->loginCalls, c.logins);
    }
    Destroy(holder);
    Frames();
  }
}

TEST_F(SettingsTest, TheKeyboardAndTheGamepadMoveAFocusAndPressWhatItIsOn) {
  UISetting* screen = OpenSettings();
  ASSERT_NE(screen, nullptr);
  auto* nav = screen->GetComponent<UINavigation>();
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->Focused(), screen->toggleOffMusic.Get());
  auto key = [this](Key k) { PressKey(k); };
  auto pad = [this](GamepadButton b) { PressPad(b); };
  key(Key::Down);
  EXPECT_EQ(nav->Focused(), screen->toggleOffSound.Get());
  key(Key::Enter);
  EXPECT_TRUE(GameData::userData.isOffSound);
  pad(GamepadButton::DpadUp);
  EXPECT_EQ(nav->Focused(), screen->toggleOffMusic.Get());
  key(Key::Up);  // round to the last item, the close button
  EXPECT_EQ(nav->Focused(), screen->btClose.Get());
  // While the screen is open the keys move the focus, not the player.
  input->KeyDown(Key::W);
  EXPECT_EQ(input->axes(), glm::vec2(0.0f));
  input->KeyUp(Key::W);
  input->BeginFrame();
  pad(GamepadButton::A);
  RunFor(0.5);
  EXPECT_EQ(manager->GetActiveUI(UIKey::SETTING), nullptr);
  input->KeyDown(Key::W);
  EXPECT_EQ(input->axes(), glm::vec2(0.0f, 1.0f));  // closed: the keys walk again
}

TEST_F(SettingsTest, TheQualityRowAppliesTheLevelAndTheShadowsAtOnceAndKeepsThem) {
  PlayerPrefs::SetInt("QUANLITY_LEVEL", 7);  // outside 0-4: plays as level 0
  PlayerPrefs::SetInt("SHADOW_ON", 1);
  GameObject* go = engine.CreateObject("TamselGameConfig", nullptr, false);
  auto* config = go->AddComponent<TamselGameConfig>();
  go->SetActive(true);
  UISetting* screen = OpenSettings();
  ASSERT_NE(screen, nullptr);
  auto* nav = screen->GetComponent<UINavigation>();
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(TextOf(screen->txtQuality), "0 Lowest");
  EXPECT_FALSE(screen->btQualityDown->isInteractable());
  EXPECT_TRUE(screen->toggleShadow->isOn());
  EXPECT_FALSE(screen->toggleShadow->isInteractable());  // level 0 draws no shadows
  EXPECT_EQ(QualitySettings::ShadowMapSize(), 0);

  // The mouse: one level up takes effect at once.
  Click(screen->btQualityUp.Get());
  EXPECT_EQ(TamselGameConfig::quanlityLevel, 1);
  EXPECT_EQ(QualitySettings::presetIndex, 1);
  EXPECT_EQ(QualitySettings::targetFrameRate, 30);
  EXPECT_GT(QualitySettings::ShadowMapSize(), 0);
  EXPECT_EQ(TextOf(screen->txtQuality), "1 Low");
  EXPECT_TRUE(screen->btQualityDown->isInteractable());
  EXPECT_TRUE(screen->toggleShadow->isInteractable());

  // The keyboard: down to the higher button, pressed three times, to the top.
  while (nav->Focused() != screen->btQualityUp.Get() && nav->focusIndex < 20) PressKey(Key::Down);
  ASSERT_EQ(nav->Focused(), screen->btQualityUp.Get());
  for (int i = 0; i < 4; ++i) PressKey(Key::Enter);  // the fourth finds the top
  EXPECT_EQ(TamselGameConfig::quanlityLevel, 4);
  EXPECT_EQ(QualitySettings::presetIndex, 2);
  EXPECT_EQ(QualitySettings::targetFrameRate, 60);
  EXPECT_EQ(TextOf(screen->txtQuality), "4 Highest");
  EXPECT_FALSE(screen->btQualityUp->isInteractable());

  // The gamepad: on to the shadow switch, pressed: no shadow map from now on.
  PressPad(GamepadButton::DpadDown);
  ASSERT_EQ(nav->Focused(), screen->toggleShadow.Get());
  PressPad(GamepadButton::A);
  EXPECT_FALSE(TamselGameConfig::shadowOn);
  EXPECT_EQ(QualitySettings::ShadowMapSize(), 0);

  // A restart reads both from the disk, whatever the machine's memory would choose.
  PlayerPrefs::Unload();
  TamselGameConfig::quanlityLevel = -1;
  TamselGameConfig::shadowOn = true;
  config->ChooseAndApply(512);
  EXPECT_EQ(TamselGameConfig::quanlityLevel, 4);
  EXPECT_FALSE(TamselGameConfig::shadowOn);
  EXPECT_EQ(QualitySettings::presetIndex, 2);
  EXPECT_EQ(QualitySettings::ShadowMapSize(), 0);
}

TEST_F(SettingsTest, RatingThanksThePlayerAndOnlyFiveStarsOpenTheStorePage) {
  struct Case {
    std::vector<int> stars;  // star buttons pressed, in order
    int rateCount;
    bool isStoreOpened;
  };
  const std::vector<Case> cases = {{{2}, 3, false}, {{4}, 5, true}, {{4, 1}, 2, false}, {{}, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rateCount);
    Url::opened.clear();
    UIRateApp* rate = OpenRating();
    ASSERT_NE(rate, nullptr);
    for (Ref<Image>& star : rate->activeStars) EXPECT_FALSE(IsShown(star));
    for (int i : c.stars) Click(rate->starButtons[size_t(i)].Get());
    EXPECT_EQ(rate->rateCount, c.rateCount);
    for (size_t k = 0; k < rate->activeStars.size(); ++k)
      EXPECT_EQ(IsShown(rate->activeStars[k]), int(k) < c.rateCount) << "star " << k;
    Click(rate->btOk.Get());
    EXPECT_EQ(TextOf(manager->toast->textContent), GameConfig::MESSAGE_THANK_RATE);
    EXPECT_EQ(Url::opened,
              c.isStoreOpened ? std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.shopfloor.game"}
                              : std::vector<std::string>{});
    // Hidden at once and handed back: no dead screen is left to take the back action.
    EXPECT_EQ(manager->GetActiveUI(UIKey::RATE), nullptr);
    EXPECT_TRUE(manager->activeUIs.empty());
    Frames();
  }
  Url::opened.clear();
}

TEST_F(SettingsTest, ClosingTheRatingScreenRecordsNothing) {
  UIRateApp* rate = OpenRating();
  ASSERT_NE(rate, nullptr);
  Click(rate->starButtons[4].Get());
  Click(rate->btClose.Get());
  RunFor(0.5);
  EXPECT_EQ(manager->GetActiveUI(UIKey::RATE), nullptr);
  EXPECT_TRUE(Url::opened.empty());
}

}  // namespace
}  // namespace sf::test
