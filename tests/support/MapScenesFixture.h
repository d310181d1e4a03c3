#pragma once
// An engine with a small asset folder of three map scenes (each holds one object named
// after its scene, "Map02Marker") and a fresh data directory.

#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "game/core/GameData.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {

class MapScenesTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(dir / "assets" / "scenes");
    for (const char* map : {"Map01", "Map02", "Map03"}) {
      std::ofstream out(dir / "assets" / "scenes" / (std::string(map) + ".json"));
      out << R"({"objects": [{"name": ")" << map << R"(Marker"}]})";
    }
    Resources::SetRoot(dir / "assets");
    engine.BeginScene("Loading");
  }
};

}  // namespace sf::test
