#pragma once
// The game started as a player starts it (the loading scene opens the stored map) on the
// test's data directory, with the player walked by the stick: its route comes from the
// floor's navigation mesh and each leg is steered with the left stick, turned by the
// camera's heading as a person holding the stick would.

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavSurface.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/PlayerMineController.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/LocationBase.h"
#include "game/floor/LocationBuild.h"
#include "game/ui/UIManager.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {

class MapPlay : public EngineTest {
protected:
  // Plays on a data directory that is not the test's own (a later run of the same game);
  // it is left as it is when the test ends.
  void UseDataDir(const std::filesystem::path& given) {
    dir = given;
    DataDir::Set(dir);
    PlayerPrefs::Unload();
  }
  void SetUp() override {
    EngineTest::SetUp();
    ownDir = dir;
    engine.System<Input>().gamepadDeadZone = 0;
  }
  void TearDown() override {
    dir = ownDir;  // the test's own directory goes; a given one stays
    EngineTest::TearDown();
  }

  // ---- the game ----
  // Starts on the loading scene and runs until the map it opens has finished starting.
  void Boot(const std::string& expected = "Map01") {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Loading")) << SceneManager::lastError();
    ASSERT_NO_FATAL_FAILURE(WaitForMap(expected));
  }
  void WaitForMap(const std::string& expected, double limit = 5) {
    const double end = Time::time + limit;
    while (Time::time < end && !(engine.activeSceneName() == expected && Map() && Map()->allowSaveGame)) Frame();
    ASSERT_EQ(engine.activeSceneName(), expected);
    ASSERT_NE(Map(), nullptr);
    ASSERT_TRUE(Map()->allowSaveGame);
  }
  static GamePlayController* Map() { return GamePlayController::Live(); }
  PlayerMineController* Player() const { return Map() ? Map()->playerMine.Get() : nullptr; }
  LocationBuild* Spot(size_t i) const { return Map()->_builds[i].Get(); }
  bool IsBuilt(size_t i) const { return Map()->_locations[i]->gameObject()->activeSelf(); }
  bool IsOffered(size_t i) const { return Spot(i)->gameObject()->activeSelf(); }
  static double Money() { return GameData::userData.money; }

  // ---- the stick ----
  void Stick(glm::vec3 worldDirection) {
    // The player walks (h cos + v sin, -h sin + v cos) for stick (h, v) and camera yaw.
    float yaw = 0;
    if (Camera* cam = Camera::main()) {
      glm::vec3 f = cam->transform()->forward();
      if (std::abs(f.x) + std::abs(f.z) < 1e-4f) f = cam->transform()->up();
      yaw = std::atan2(f.x, f.z);
    }
    const float c = std::cos(yaw), s = std::sin(yaw);
    engine.System<Input>().GamepadStick({worldDirection.x * c - worldDirection.z * s,
                                         worldDirection.x * s + worldDirection.z * c});
  }
  void LetGo() { engine.System<Input>().GamepadStick({0, 0}); }

  // The corners of the walk from one point to another on the floor's navigation mesh;
  // the last corner is the point itself.
  std::vector<glm::vec3> Route(glm::vec3 from, glm::vec3 to) const {
    std::vector<glm::vec3> corners;
    NavSurface* floor = FindObjectOfType<NavSurface>();
    if (floor && floor->mesh().isBuilt()) {
      const NavMesh& mesh = floor->mesh();
      dtNavMeshQuery* query = mesh.query();
      const float extents[3] = {3, 4, 3};
      dtPolyRef a = 0, b = 0;
      float pa[3], pb[3];
      query->findNearestPoly(&from.x, extents, &mesh.filter(), &a, pa);
      query->findNearestPoly(&to.x, extents, &mesh.filter(), &b, pb);
      dtPolyRef path[512];
      int n = 0;
      if (a && b && dtStatusSucceed(query->findPath(a, b, pa, pb, &mesh.filter(), path, &n, 512)) && n > 0) {
        float straight[3 * 128];
        int count = 0;
        query->findStraightPath(pa, pb, path, n, straight, nullptr, nullptr, &count, 128);
        for (int k = 1; k + 1 < count; ++k) corners.emplace_back(straight[3 * k], 0, straight[3 * k + 2]);
      }
    }
    corners.push_back({to.x, 0, to.z});
    return corners;
  }
  // Walks the player by the stick until it stands within `near` of the point; false when
  // it does not get there within the time. A player held up by something steps aside for
  // a moment, left then right, as a person would.
  bool WalkTo(glm::vec3 point, float near = 0.2f, double limit = 30) {
    const double end = Time::time + limit;
    for (const glm::vec3& corner : Route(Player()->transform()->position(), point)) {
      const bool isLast = corner == glm::vec3(point.x, 0, point.z);
      const float reach = isLast ? near : 0.45f;
      glm::vec3 last = Player()->transform()->position();
      double lastMoved = Time::time;
      int sidesteps = 0;
      while (true) {
        if (Time::time > end) {
          LetGo();
          return false;
        }
        glm::vec3 gap = corner - Player()->transform()->position();
        gap.y = 0;
        const float d = glm::length(gap);
        if (d < reach) break;
        glm::vec3 way = gap / d * (isLast ? std::clamp(d * 2, 0.3f, 1.0f) : 1.0f);
        if (glm::distance(Player()->transform()->position(), last) > 0.05f) {
          last = Player()->transform()->position();
          lastMoved = Time::time;
        } else if (Time::time - lastMoved > 0.3) {
          const glm::vec3 aside = glm::vec3(-gap.z, 0, gap.x) / d * (sidesteps++ % 2 ? -1.0f : 1.0f);
          for (double until = Time::time + 0.4 * (1 + sidesteps / 2); Time::time < until;) {
            Stick(aside);
            Frame();
          }
          lastMoved = Time::time;
          continue;
        }
        Stick(way);
        Frame();
      }
    }
    LetGo();
    Frame();
    return true;
  }
  glm::vec3 PositionOf(const Component* c) const { return c->transform()->position(); }

  // ---- paying ----
  // Walks onto the spot and stands there, recording the money each step takes, until the
  // location is built or `seconds` have passed since the player reached it.
  std::vector<int> PayAt(size_t i, double seconds) {
    std::vector<int> steps;
    EXPECT_TRUE(WalkTo(PositionOf(Spot(i)))) << "the player did not reach spot " << i;
    const double end = Time::time + seconds;
    double before = Money();
    while (Time::time < end && !IsBuilt(i)) {
      Frame();
      if (Money() < before) steps.push_back(static_cast<int>(before - Money()));
      before = Money();
    }
    return steps;
  }

  // ---- the UI ----
  // A press and release at the element's centre, through the UI's hit testing.
  void Click(const Component* element) {
    UiSystem& ui = engine.System<UiSystem>();
    ui.Layout();
    RectTransform* rt = element ? element->GetComponent<RectTransform>() : nullptr;
    ASSERT_NE(rt, nullptr);
    const glm::vec2 at = rt->screenRect().center();
    ui.PointerDown(0, at);
    ui.PointerUp(0, at);
  }

  // Closes the screens open over the map with the back action, as a player would (a
  // screen with a focus, the rating, takes the stick while it is up).
  void CloseScreens() {
    UIManager* ui = UIManager::Live();
    for (int i = 0; ui && i < 5 && !ui->activeUIs.empty(); ++i) {
      ui->Back();
      RunFor(0.5);
    }
  }

  // ---- files and programs ----
  static std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs a command line with its output in a file; answers the exit code (-1: no exit).
  int Run(const std::string& command, std::string& output) const {
    const std::filesystem::path out = dir / "run.out";
    const int status = std::system((command + " >'" + out.string() + "' 2>&1").c_str());
    output = ReadAll(out);
    std::filesystem::remove(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

private:
  std::filesystem::path ownDir;
};

}  // namespace sf::test
