#pragma once
// An engine with a small asset folder of three map scenes (each holds one object named
// after its scene, "Map02Marker") and a fresh data directory.

#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "tests/support/TempDataDir.h"
#include "game/core/GameData.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {

class MapScenesTest : public TempDataDirTest {
protected:
  Engine engine;

  void SetUp() override {
    TempDataDirTest::SetUp();
    std::filesystem::create_directories(dir / "assets" / "scenes");
    for (const char* map : {"Map01", "Map02", "Map03"}) {
      std::ofstream out(dir / "assets" / "scenes" / (std::string(map) + ".json"));
      out << R"({"objects": [{"name": ")" << map << R"(Marker"}]})";
    }
    Resources::SetRoot(dir / "assets");
    GameData::userData = UserData();
    engine.BeginScene("Loading");
  }
  void TearDown() override {
    GameData::userData = UserData();
    Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
    TempDataDirTest::TearDown();
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(engine.frameSeconds);
  }
  void RunUntil(double seconds) {
    while (Time::time + 1e-9 < seconds) engine.Frame(engine.frameSeconds);
  }
};

}  // namespace sf::test
