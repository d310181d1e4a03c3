#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/MapScenesFixture.h"
#include "game/floor/Corlan.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

class CorlanTest : public MapScenesTest {
protected:
  GameData* gameData = nullptr;
  Corlan* corlan = nullptr;

  void SetUp() override {
    MapScenesTest::SetUp();
    GameObject* data = engine.CreateObject("GameData", nullptr, false);
    gameData = data->AddComponent<GameData>();
    engine.DontDestroyOnLoad(data);  // kept asleep: its tables are not in this asset folder
    gameData->LoadDataUser();        // but it has read the (empty) profile, so it may save it
    // Made inactive so that gameData is already in place when the loader is switched on.
    GameObject* loader = engine.CreateObject("Corlan", nullptr, false);
    corlan = loader->AddComponent<Corlan>();
    corlan->gameData = gameData;
    loader->SetActive(true);
  }
};

TEST_F(CorlanTest, SceneNamesFollowThePattern) {
  struct Case {
    const char* pattern;
    int index;
    const char* name;
  };
  const Case cases[] = {{"Map0{0}", 1, "Map01"}, {"Map0{0}", 3, "Map03"}, {"Map0{0}", 10, "Map010"},
                        {"Store{0}", 2, "Store2"}, {"Map0{1}", 1, ""},     {"Map0{", 1, ""},
                        // only the number goes in: no width, no second field, no escapes
                        {"Map0{0:>100000000}", 1, ""}, {"Map0{0}{0}", 1, ""}, {"Map{{0}}", 1, ""}, {"Map{}", 1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    corlan->nameScene = c.pattern;
    EXPECT_EQ(corlan->SceneName(c.index), c.name);
  }
}

TEST_F(CorlanTest, LoadMapSavesMapThenProfileAndLoadsTheNumberedScene) {
  std::vector<std::string> order;
  HookConnection mapSave = GameData::saveMapFirst.Connect([&](bool, uint64_t&) {
    order.push_back(PlayerPrefs::HasKey(GameData::DATA_USER_KEY) ? "map after profile" : "map before profile");
    return true;
  });
  GameData::userData.money = 42;
  corlan->LoadMap(2);
  EXPECT_EQ(GameData::userData.mapCurrent, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"map before profile"}));
  Frames();
  EXPECT_EQ(engine.activeSceneName(), "Map02");
  EXPECT_NE(GameObject::Find("Map02Marker"), nullptr);
  EXPECT_EQ(GameObject::Find("Corlan"), nullptr);  // the loader belongs to its scene
  EXPECT_NE(PlayerPrefs::GetString(GameData::DATA_USER_KEY).find("\"money\":42"), std::string::npos);
}

TEST_F(CorlanTest, ANegativeMapDoesNothing) {
  bool isMapSaved = false;
  HookConnection mapSave = GameData::saveMapFirst.Connect([&](bool, uint64_t&) { return isMapSaved = true; });
  corlan->LoadMap(-1);
  Frames();
  EXPECT_FALSE(isMapSaved);
  EXPECT_FALSE(PlayerPrefs::HasKey(GameData::DATA_USER_KEY));
  EXPECT_EQ(GameData::userData.mapCurrent, 0);
  EXPECT_EQ(engine.activeSceneName(), "Loading");
}

TEST_F(CorlanTest, FailedSavesDoNotStopTheMapChange) {
  // Without GameData both saves are skipped; a map save that fails is only reported, and
  // the profile then waits for it.
  for (bool hasGameData : {false, true}) {
    SCOPED_TRACE(hasGameData);
    bool isMapSaved = false;
    HookConnection mapSave = GameData::saveMapFirst.Connect([&](bool, uint64_t&) -> bool {
      isMapSaved = true;
      throw std::runtime_error("disk full");
    });
    Corlan* loader = Corlan::Instance();
    loader->gameData = hasGameData ? gameData : nullptr;
    loader->LoadMap(hasGameData ? 3 : 2);
    EXPECT_EQ(isMapSaved, hasGameData);
    EXPECT_FALSE(PlayerPrefs::HasKey(GameData::DATA_USER_KEY)) << "the profile went ahead of its map";
    Frames();
    EXPECT_EQ(engine.activeSceneName(), hasGameData ? "Map03" : "Map02");
  }
}

TEST_F(CorlanTest, ALoaderMadeOnAMapSavesThroughTheLiveGameData) {
  // Map scenes cannot point at the boot scene's GameData; the loader found or made there
  // saves through the one that lives on.
  gameData->gameObject()->SetActive(true);
  Corlan* loader = Corlan::Instance();
  loader->gameData = nullptr;
  bool isMapSaved = false;
  HookConnection mapSave = GameData::saveMapFirst.Connect([&](bool, uint64_t&) { return isMapSaved = true; });
  GameData::userData.money = 77;
  loader->LoadMap(2);
  EXPECT_TRUE(isMapSaved);
  EXPECT_NE(PlayerPrefs::GetString(GameData::DATA_USER_KEY).find("\"money\":77"), std::string::npos);
}

TEST_F(CorlanTest, LoadMapStartOpensThePlayersMapOrTheDevelopersChoice) {
  GameData::userData.mapCurrent = 2;
  // Ignored in this half, where the developer flag is not set: the stored index 2 decides and
  // opens Map03. Below, with the flag set, the same 0 wins over the stored 2 and opens Map01.
  corlan->indexMapCurrent = 0;
  corlan->LoadMapStart();
  Frames();
  EXPECT_EQ(engine.activeSceneName(), "Map03");

  engine.BeginScene("Loading");
  Corlan* loader = Corlan::Instance();
  loader->gameData = gameData;
  loader->indexMapCurrent = 0;
  gameData->isDeverloper = true;
  loader->LoadMapStart();
  Frames();
  EXPECT_EQ(engine.activeSceneName(), "Map01");
  EXPECT_EQ(GameData::userData.mapCurrent, 2);  // the developer's choice is not stored
}

TEST_F(CorlanTest, AMissingOrBrokenMapSceneKeepsTheCurrentSceneAndThePlayersMap) {
  // Map04 exists but its JSON breaks off, while Map07 has no file at all, so the loop meets both
  // kinds of failure. The scene stays, and with it the loader, which is why one pointer serves
  // both rounds.
  std::ofstream(dir / "assets" / "scenes" / "Map04.json") << R"({"objects": [{"name": )";
  for (int index : {7, 4}) {
    SCOPED_TRACE(index);
    GameData::userData.mapCurrent = 1;
    corlan->LoadMap(index);
    Frames();
    EXPECT_EQ(engine.activeSceneName(), "Loading");
    EXPECT_NE(SceneManager::lastError().find("Map0" + std::to_string(index)), std::string::npos)
        << SceneManager::lastError();
    // A map that cannot be opened is not stored as the player's: the next start opens Map02.
    EXPECT_EQ(GameData::userData.mapCurrent, 1);
  }
}

TEST_F(CorlanTest, AStoredMapOutsideTheMapsStartsTheFirstMapAndIsCorrected) {
  std::ofstream(dir / "assets" / "scenes" / "Map05.json") << R"({"objects": [{"name": )";
  // These are zero-based: 7 asks for Map08, which does not exist, and 4 for the broken Map05. The
  // largest int has no successor, so adding one to get the map number would overflow. The smallest
  // is written as a subtraction because 2147483648 does not fit an int.
  const int stored[] = {7, -1, 4 /* Map05, broken */, 2147483647, -2147483647 - 1};
  for (int mapCurrent : stored) {
    SCOPED_TRACE(mapCurrent);
    engine.BeginScene("Loading");
    Corlan* loader = Corlan::Instance();
    loader->gameData = gameData;
    GameData::userData.mapCurrent = mapCurrent;
    loader->LoadMapStart();
    Frames();
    EXPECT_EQ(engine.activeSceneName(), "Map01");
    EXPECT_EQ(GameData::userData.mapCurrent, 0);
    PlayerPrefs::Unload();  // what reached the disk
    EXPECT_NE(PlayerPrefs::GetString(GameData::DATA_USER_KEY).find("\"mapCurrent\":0"), std::string::npos);
    // A bad stored index is recovered from by falling back to Map01; only a first map that cannot
    // be opened ends the run, as the last test shows.
    EXPECT_FALSE(engine.isQuitRequested());
  }
}

// Each case is a run of its own, ended by its fault.
using CorlanStartTest = TempDataDirTest;

// Map02 stays intact in each case, so the run ends even though another map could be opened. There
// is nothing to fall back to once the first map fails.
TEST_F(CorlanStartTest, AStartThatCannotOpenTheFirstMapEndsTheRunSayingWhy) {
  const fs::path scenes = dir / "assets" / "scenes";
  const fs::path map01 = scenes / "Map01.json";
  const struct Case {
    const char* what;
    // Runs after the loader exists and before LoadMapStart, so it can change the files, the
    // loader's pattern or the active scene.
    std::function<void(Corlan&)> spoil;
    const char* said;
  } cases[] = {
      {"Map01 is missing", [&](Corlan&) { fs::remove(map01); }, "Map01"},
      {"Map01 is broken", [&](Corlan&) { std::ofstream(map01) << "{"; }, "Map01"},
      {"the pattern names the loading scene", [](Corlan& c) { c.nameScene = "Loading"; }, "Loading"},
      {"the pattern names nothing", [](Corlan& c) { c.nameScene = "Map0{1}"; }, "Map0{1}"},
      {"the first map is the scene asking for it", [](Corlan&) { Engine::Current().BeginScene("Map01"); },
       "Map01"},
  };
  Resources::SetRoot(dir / "assets");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilt for each case, so a Map01 removed or broken by one does not spoil the next.
    fs::remove_all(scenes);
    fs::create_directories(scenes);
    for (const char* map : {"Map01", "Map02"})
      std::ofstream(scenes / (std::string(map) + ".json")) << R"({"objects": []})";
    GameData::userData = UserData();  // the first map
    {
      // The quit request belongs to the engine, so each case gets a new one, destroyed at the end
      // of this block.
      Engine run;
      run.BeginScene("Loading");
      Corlan* loader = run.CreateObject("Corlan")->AddComponent<Corlan>();
      c.spoil(*loader);
      loader->LoadMapStart();
      run.Frame(run.frameSeconds);
      EXPECT_TRUE(run.isQuitRequested());
      EXPECT_NE(run.quitError().find(c.said), std::string::npos) << run.quitError();
      // The message has to stay on one line.
      EXPECT_EQ(run.quitError().find('\n'), std::string::npos) << run.quitError();
    }
  }
  // The profile and the resource root are static and outlive this test, so both are put back for
  // the tests that run after it.
  GameData::userData = UserData();
  Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
}

}  // namespace
}  // namespace sf::test
