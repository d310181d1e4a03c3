// A mart opened on its own, without the loading scene (the viewer's --scene, a bot run),
// makes the game state it needs and starts with the player's map save applied.

#include <fstream>

#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/LocationBuild.h"
#include "tests/support/FloorMapTest.h"

namespace sf::test {
namespace {

using MapOpenedAloneTest = FloorMapTest;

TEST_F(MapOpenedAloneTest, StartsWithItsSaveApplied) {
  std::ofstream(dir / "Map01.corlan") << R"({"mapName":"Map01","locations":[{"index":0,"isUnlock":true}]})";
  ASSERT_TRUE(SceneManager::LoadSceneNow("Map01")) << SceneManager::lastError();
  engine.RunFrames(120);
  GamePlayController* map = GamePlayController::Live();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->allowSaveGame);
  ASSERT_GE(map->_locations.size(), 2u);
  EXPECT_TRUE(map->_locations[0]->gameObject()->activeSelf());
  EXPECT_FALSE(map->_builds[0]->gameObject()->activeSelf());
  EXPECT_TRUE(GameData::Exists());
}

}  // namespace
}  // namespace sf::test
