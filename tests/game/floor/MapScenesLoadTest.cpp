// Each mart opens from the loading scene and runs a few seconds without a warning or an
// error in the log, once as on first play and once with every location built.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/LocationBuild.h"
#include "game/floor/LocationMoney.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

class MapScenesLoadTest : public EngineTest {
protected:
  std::filesystem::path logFile;

  void SetUp() override {
    EngineTest::SetUp();
    Log::SetEnabled(true);
  }
  // Starts a fresh log file for the next case.
  void NewLog(const std::string& name) {
    logFile = dir / (name + ".log");
    Log::SetFile(logFile.string());
  }

  // Opens map number `map` (1-based) the way a start does: the loading scene, then the
  // player's stored map.
  GamePlayController* Open(int map) {
    if (!SceneManager::LoadSceneNow("Loading")) {
      ADD_FAILURE() << SceneManager::lastError();
      return nullptr;
    }
    RunFor(0.1);  // the profile is read
    GameData::userData.mapCurrent = map - 1;
    const std::string scene = "Map0" + std::to_string(map);
    for (int i = 0; i < 300 && engine.activeSceneName() != scene; ++i) RunFor(1.0 / 60);
    EXPECT_EQ(engine.activeSceneName(), scene);
    RunFor(1.0);
    GamePlayController* controller = GamePlayController::Live();
    EXPECT_NE(controller, nullptr);
    if (controller) {
      EXPECT_TRUE(controller->allowSaveGame);
    }
    return controller;
  }

  std::string LogText() const {
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::string Complaints(const std::string& log) {
    std::istringstream lines(log);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
      // The hen house asks for the rating dialog, a screen the game does not have yet.
      if (line.find("UI/ui_rate: no such file") != std::string::npos) continue;
      if (line.find("[warning]") != std::string::npos || line.find("[error]") != std::string::npos)
        out += line + "\n";
    }
    return out;
  }
};

struct MapCase {
  int map;
  int locations;
};
constexpr MapCase kMaps[] = {{1, 22}, {2, 30}, {3, 35}};

TEST_F(MapScenesLoadTest, AFirstPlayOffersOnlyTheFirstSpotAndRunsQuietly) {
  for (const MapCase& c : kMaps) {
    SCOPED_TRACE("Map0" + std::to_string(c.map));
    NewLog("fresh" + std::to_string(c.map));
    GamePlayController* map = Open(c.map);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->_locations.size(), size_t(c.locations));
    ASSERT_EQ(map->_builds.size(), size_t(c.locations));
    for (int i = 0; i < c.locations; ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(map->_locations[size_t(i)] && map->_builds[size_t(i)]);
      EXPECT_FALSE(map->_locations[size_t(i)]->gameObject()->activeSelf());
      EXPECT_EQ(map->_builds[size_t(i)]->gameObject()->activeSelf(), i == 0);
    }
    RunFor(5);
    EXPECT_EQ(Complaints(LogText()), "");
  }
}

TEST_F(MapScenesLoadTest, AFullyBuiltMapRunsQuietly) {
  for (const MapCase& c : kMaps) {
    const std::string scene = "Map0" + std::to_string(c.map);
    SCOPED_TRACE(scene);
    NewLog("built" + std::to_string(c.map));
    std::ofstream save(dir / (scene + ".corlan"));
    save << R"({"mapName":")" << scene << R"(","locations":[)";
    for (int i = 0; i < c.locations; ++i) save << (i ? "," : "") << R"({"index":)" << i << R"(,"isUnlock":true})";
    save << "]}";
    save.close();
    GamePlayController* map = Open(c.map);
    ASSERT_NE(map, nullptr);
    for (int i = 0; i < c.locations; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(map->_locations[size_t(i)]->gameObject()->activeSelf());
      EXPECT_FALSE(map->_builds[size_t(i)]->gameObject()->activeSelf());
    }
    RunFor(5);
    EXPECT_GT(map->countCustomer, 0);
    EXPECT_EQ(Complaints(LogText()), "");
  }
}

// The spot a first play offers is the player's first goal: from the start it shows whole,
// with its price, in a wide window and in an upright one (which sees no wider than a
// square one does).
TEST_F(MapScenesLoadTest, AFirstPlayShowsTheWholeFirstSpotAndItsPriceInEitherWindowShape) {
  const glm::ivec2 shapes[] = {{1280, 720}, {720, 1280}};
  for (const glm::ivec2 shape : shapes) {
    Screen::width = shape.x;
    Screen::height = shape.y;
    const ScreenRect screen{{0, 0}, {float(shape.x), float(shape.y)}};
    for (const MapCase& c : kMaps) {
      SCOPED_TRACE("Map0" + std::to_string(c.map) + " in " + std::to_string(shape.x) + "x" + std::to_string(shape.y));
      NewLog("view" + std::to_string(c.map) + "_" + std::to_string(shape.x));
      GamePlayController* map = Open(c.map);
      ASSERT_NE(map, nullptr);
      LocationBuild* spot = map->_builds[0].Get();
      Camera* camera = Camera::main();
      ASSERT_TRUE(spot && camera);
      const glm::vec3 at = spot->transform()->position();
      const glm::vec2 half = spot->GetComponent<Collider>()->size * 0.5f;
      for (const glm::vec2 corner : {glm::vec2{-1, -1}, glm::vec2{-1, 1}, glm::vec2{1, -1}, glm::vec2{1, 1}}) {
        const glm::vec3 p = camera->WorldToScreenPoint(at + glm::vec3{corner.x * half.x, 0, corner.y * half.y});
        EXPECT_TRUE(screen.Contains({p.x, p.y})) << "corner at " << p.x << ", " << p.y;
      }
      ASSERT_TRUE(spot->goMoney && spot->goMoney->activeInHierarchy());
      engine.System<UiSystem>().Layout();  // the windowed runtime lays the labels out as it draws
      const ScreenRect price = spot->goMoney->GetComponent<RectTransform>()->screenRect();
      EXPECT_TRUE(screen.Contains(price.min) && screen.Contains(price.max - glm::vec2{1})) << "price at " << price.min.x;
    }
  }
  Screen::width = 1280;
  Screen::height = 720;
}

// Mart 1's five pickups of 1 lie on the floor while the desk's spot is offered, to pay
// what the reward leaves of it; once the desk stands, a later start lays none again.
TEST_F(MapScenesLoadTest, MartOnesPickupsLieOnlyWhileTheDesksSpotIsOffered) {
  auto lying = [this] {
    int n = 0;
    for (LocationMoney* pickup : engine.FindObjectsOfType<LocationMoney>())
      n += pickup->gameObject()->activeInHierarchy();
    return n;
  };
  NewLog("pickups");
  GamePlayController* map = Open(1);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(lying(), 0);
  map->UnlockLocation(map->_builds[0].Get());
  map->UnlockLocation(map->_builds[1].Get());
  EXPECT_EQ(lying(), 5);
  map->UnlockLocation(map->_builds[2].Get());
  EXPECT_EQ(lying(), 0);

  std::ofstream(dir / "Map01.corlan") << R"({"mapName":"Map01","locations":[{"index":0,"isUnlock":true},)"
                                         R"({"index":1,"isUnlock":true},{"index":2,"isUnlock":true}]})";
  ASSERT_NE(Open(1), nullptr);
  EXPECT_EQ(lying(), 0);
}

}  // namespace
}  // namespace sf::test
