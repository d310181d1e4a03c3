// Same seed and inputs, same game: Mart 1, fully built and left to its staff, played
// twice in one process, the second time after the heap was stirred so that every object
// sits at another address, writes the same map save and the same profile, byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/SceneManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TextFile.h"
#include "game/floor/GamePlayController.h"
#include "tests/support/TempDataDir.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

std::string ReadSavedText(const fs::path& file) { return TextFile::Read(file).value_or(""); }

struct Outcome {
  std::string settings;  // the settings store, which holds the profile
  std::string mapSave;
};

class SameGameTest : public TempDataDirTest {
protected:
  // Mart 1 from a start on a data directory of its own, every location built; the game
  // runs `seconds` of game time and quits, and what it wrote is read back.
  Outcome Play(const std::string& name, double seconds) {
    const fs::path data = dir / name;
    fs::create_directories(data);
    std::ifstream in(SHOPFLOOR_ASSET_DIR "/scenes/Map01.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    size_t count = 0;
    for (const auto& o : scene["objects"])
      for (const auto& c : o.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "GamePlayController") count = c["_locations"].size();
    EXPECT_GT(count, 0u);
    nlohmann::json save = {{"mapName", "Map01"}, {"locations", nlohmann::json::array()}};
    for (size_t i = 0; i < count; ++i) save["locations"].push_back({{"index", i}, {"isUnlock", true}});
    std::ofstream(data / "Map01.corlan") << save.dump();

    ResetClassWideState();
    DataDir::Set(data);
    Random::Seed(5);
    Clock::Install(std::make_shared<FixedClock>(WallTime{std::chrono::sys_days{std::chrono::year{2026} / 3 / 5}}));
    {
      Engine engine;
      EXPECT_TRUE(SceneManager::LoadSceneNow("Loading")) << SceneManager::lastError();
      for (int i = 0; i < 600 && !(engine.activeSceneName() == "Map01" && GamePlayController::Live() &&
                                   GamePlayController::Live()->allowSaveGame);
           ++i)
        engine.Frame(engine.frameSeconds);
      EXPECT_EQ(engine.activeSceneName(), "Map01");
      while (Time::time < seconds) engine.Frame(engine.frameSeconds);
      engine.DeliverQuit();
    }
    ResetClassWideState();
    DataDir::Set(dir);
    return {ReadSavedText(data / "settings.json"), ReadSavedText(data / "Map01.corlan")};
  }
};

TEST_F(SameGameTest, AMartPlayedTwiceAfterADifferentHeapWritesTheSameSaveAndProfile) {
  const Outcome first = Play("first", 90);
  ASSERT_FALSE(first.settings.empty());
  ASSERT_FALSE(first.mapSave.empty());
  // Blocks of the sizes the game's objects have, every other one kept through the second
  // game, so that the allocator hands it other addresses than the first one had.
  std::vector<std::unique_ptr<char[]>> kept;
  for (int i = 0; i < 20000; ++i) {
    auto block = std::make_unique<char[]>(16 + (i * 37) % 1024);
    if (i % 2) kept.push_back(std::move(block));
  }
  const Outcome second = Play("second", 90);
  EXPECT_EQ(first.mapSave, second.mapSave);
  EXPECT_EQ(first.settings, second.settings);
}

}  // namespace
}  // namespace sf::test
