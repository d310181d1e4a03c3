#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/MapScenesFixture.h"
#include "game/floor/Corlan.h"

namespace sf::test {
namespace {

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
    GameObject* loader = engine.CreateObject("Corlan", nullptr, false);
    corlan = loader->AddComponent<Corlan>();
    corlan->gameData = gameData;
    loader->SetActive(true);
  }
  void TearDown() override {
    Corlan::saveGameOfMap = nullptr;
    MapScenesTest::TearDown();
  }
};

TEST_F(CorlanTest, SceneNamesFollowThePattern) {
  struct Case {
    const char* pattern;
    int index;
    const char* name;
  };
  const Case cases[] = {{"Map0{0}", 1, "Map01"}, {"Map0{0}", 3, "Map03"}, {"Map0{0}", 10, "Map010"},
                        {"Store{0}", 2, "Store2"}, {"Map0{1}", 1, ""},     {"Map0{", 1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    corlan->nameScene = c.pattern;
    EXPECT_EQ(corlan->SceneName(c.index), c.name);
  }
}

TEST_F(CorlanTest, LoadMapSavesProfileThenMapAndLoadsTheNumberedScene) {
  std::vector<std::string> order;
  Corlan::saveGameOfMap = [&] {
    order.push_back(PlayerPrefs::HasKey(GameData::DATA_USER_KEY) ? "map after profile" : "map before profile");
  };
  GameData::userData.money = 42;
  corlan->LoadMap(2);
  EXPECT_EQ(GameData::userData.mapCurrent, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"map after profile"}));
  Frames();
  EXPECT_EQ(engine.activeSceneName(), "Map02");
  EXPECT_NE(GameObject::Find("Map02Marker"), nullptr);
  EXPECT_EQ(GameObject::Find("Corlan"), nullptr);  // the loader belongs to its scene
  EXPECT_NE(PlayerPrefs::GetString(GameData::DATA_USER_KEY).find("\"money\":42"), std::string::npos);
}

TEST_F(CorlanTest, ANegativeMapDoesNothing) {
  bool isMapSaved = false;
  Corlan::saveGameOfMap = [&] { isMapSaved = true; };
  corlan->LoadMap(-1);
  Frames();
  EXPECT_FALSE(isMapSaved);
  EXPECT_FALSE(PlayerPrefs::HasKey(GameData::DATA_USER_KEY));
  EXPECT_EQ(GameData::userData.mapCurrent, 0);
  EXPECT_EQ(engine.activeSceneName(), "Loading");
}

TEST_F(CorlanTest, FailedSavesDoNotStopTheMapChange) {
  // Without GameData both saves are skipped; a map save that fails is only reported.
  for (bool hasGameData : {false, true}) {
    SCOPED_TRACE(hasGameData);
    bool isMapSaved = false;
    Corlan::saveGameOfMap = [&] {
      isMapSaved = true;
      throw std::runtime_error("disk full");
    };
    Corlan* loader = Corlan::Instance();
    loader->gameData = hasGameData ? gameData : nullptr;
    loader->LoadMap(hasGameData ? 3 : 2);
    EXPECT_EQ(isMapSaved, hasGameData);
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
  Corlan::saveGameOfMap = [&] { isMapSaved = true; };
  GameData::userData.money = 77;
  loader->LoadMap(2);
  EXPECT_TRUE(isMapSaved);
  EXPECT_NE(PlayerPrefs::GetString(GameData::DATA_USER_KEY).find("\"money\":77"), std::string::npos);
}

TEST_F(CorlanTest, LoadMapStartOpensThePlayersMapOrTheDevelopersChoice) {
  GameData::userData.mapCurrent = 2;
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

}  // namespace
}  // namespace sf::test
