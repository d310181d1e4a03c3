#pragma once
// A test that loads the store floor's test map: its own engine and data directory, the
// game's assets, a fresh profile, and frame helpers in game time.

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/GameData.h"
#include "tests/support/TempDataDir.h"

namespace sf::test {

class FloorMapTest : public TempDataDirTest {
protected:
  Engine engine;

  void SetUp() override {
    TempDataDirTest::SetUp();
    Resources::SetRoot(SHOPFLOOR_ASSET_DIR);
    GameData::userData = UserData();
  }
  void TearDown() override {
    GameData::userData = UserData();
    TempDataDirTest::TearDown();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(engine.frameSeconds);
  }
  void RunFor(double seconds) {
    const double end = Time::time + seconds;
    while (Time::time + 1e-9 < end) engine.Frame(engine.frameSeconds);
  }
};

}  // namespace sf::test
