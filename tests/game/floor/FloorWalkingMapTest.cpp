// What is built stands in the characters' way: the floor's walking map is made again
// once a location is built, and once a saved map has put back its built locations.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Collider.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/LocationBase.h"
#include "game/floor/LocationBuild.h"
#include "tests/support/FloorMapTest.h"

namespace sf::test {
namespace {

const std::filesystem::path kScene = std::filesystem::path(SHOPFLOOR_TEST_DIR) / "data" / "design" / "DesignLoop.json";

class FloorWalkingMapTest : public FloorMapTest {
protected:
  GamePlayController* Load() {
    EXPECT_TRUE(SceneManager::LoadSceneFileNow(kScene)) << SceneManager::lastError();
    for (int i = 0; i < 30; ++i) {
      GamePlayController* map = GamePlayController::Live();
      if (map && map->allowSaveGame) break;
      Frames();
    }
    Frames();
    return GamePlayController::Live();
  }
  // A walkable point lies within 0.1 of the centre of the shelf's solid body.
  static bool IsWalkableAtShelf(GamePlayController& map) {
    const Collider* body = nullptr;
    for (const Collider* c : map._locations[1]->gameObject()->GetComponentsInChildren<Collider>(true))
      if (!c->isTrigger) body = c;
    EXPECT_NE(body, nullptr);
    const NavSurface* floor = NavSurface::Find();
    EXPECT_TRUE(floor && floor->mesh().isBuilt());
    if (!body || !floor) return true;
    const glm::vec2 at = body->Footprint().center;
    glm::vec3 nearest;
    return floor->mesh().NearestPoint({at.x, 0, at.y}, nearest, 0.1f) &&
           glm::distance(glm::vec2(nearest.x, nearest.z), at) < 0.1f;
  }
};

TEST_F(FloorWalkingMapTest, ABuiltShelfIsWalkedRoundFromTheEndOfTheFrameItWasBuiltIn) {
  GamePlayController* map = Load();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(IsWalkableAtShelf(*map));  // nothing stands there on first play
  map->UnlockLocation(map->_builds[1].Get());
  map->UnlockLocation(map->_builds[2].Get());  // two in one frame: one new map at its end
  Frames();
  EXPECT_FALSE(IsWalkableAtShelf(*map));
  EXPECT_FALSE(map->isFloorRefreshPending);
}

TEST_F(FloorWalkingMapTest, ASavedMapPutsItsBuiltLocationsInTheWayWhenItIsRestored) {
  std::ofstream(dir / "DesignLoop.corlan") << R"({"mapName":"DesignLoop","locations":[)"
                                              R"({"index":0,"isUnlock":true},{"index":1,"isUnlock":true}]})";
  GamePlayController* map = Load();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->_locations[1]->gameObject()->activeSelf());
  EXPECT_FALSE(IsWalkableAtShelf(*map));
}

}  // namespace
}  // namespace sf::test
