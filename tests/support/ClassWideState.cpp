#include "tests/support/ClassWideState.h"

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TextFile.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameData.h"
#include "game/core/Yielder.h"
#include "game/services/AdNetworkController.h"
#include "game/services/AppOpenAdLauncher.h"
#include "game/services/FirebaseRemote.h"
#include "game/services/PingManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/TamselGameConfig.h"
#include "game/ui/UIShopingTask.h"

namespace sf::test {

void ResetClassWideState() {
  // Files and stores (the writes still queued end first).
  TextFile::WaitForWrites();
  Resources::SetRoot(SHOPFLOOR_ASSET_DIR);  // the template cache goes with it
  PlayerPrefs::Unload();
  TextFile::FailWritesAt(std::nullopt);
  // The run: the generator as a process starts it (seed 0), the real wall clock.
  Random::Seed(0);
  Clock::Install(nullptr);
  // The platform.
  Screen::width = 1280;
  Screen::height = 720;
  Screen::dpiScale = 1.0f;
  Screen::isFullScreen = false;
  QualitySettings::presetIndex = 2;
  QualitySettings::vSyncCount = 0;
  QualitySettings::targetFrameRate = 60;
  QualitySettings::isShadowOn = true;
  Canvas::sortingLayers = {"Default", "UI", "Popup", "Overlay"};
  Audio::SetMasterVolume(1.0f);
  Audio::SetMuted(false);
  Audio::Shutdown();  // after the volume: setting it makes a backend
  Haptics::Shutdown();
  Log::SetEnabled(false);
  Log::SetFile("");
  // The game.
  GameData::staticData = StaticGameData{};
  GameData::userData = UserData{};
  Yielder::yields.clear();
  PingManager::pingUrl.clear();
  RemoteConfigManager::serverUrl.clear();
  RemoteConfigManager::environmentName = "Android";
  FirebaseRemote::valuesFile.clear();
  UIShopingTask::ResetShown();
  AdNetworkController::commandLine.clear();
  AppOpenAdLauncher::isResumeFromAds = false;
  AppOpenAdLauncher::ConfigResumeApp = true;
  TamselGameConfig::quanlityLevel = -1;
  TamselGameConfig::shadowOn = true;
  TamselGameConfig::simplyMesh = 1.0f;
}

}  // namespace sf::test
