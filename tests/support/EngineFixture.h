#pragma once
// A fresh headless engine per test on the fixture base (a data directory of its own and
// class-wide state reset), advanced frame by frame at 1/60 s. Fixtures that do something
// on every frame override Frame(); Frames, RunFor and RunUntil all go through it.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/TempDataDir.h"

namespace sf::test {

class EngineTest : public TempDataDirTest {
protected:
  Engine engine;

  virtual void Frame() { engine.Frame(engine.frameSeconds); }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs frames for this many seconds of game time, or until the game asks to quit.
  void RunFor(double seconds) {
    const double end = Time::time + seconds;
    while (Time::time + 1e-9 < end && !engine.isQuitRequested()) Frame();
  }
  // Runs frames until game time reaches the given second.
  void RunUntil(double seconds) {
    while (Time::time + 1e-9 < seconds) Frame();
  }
};

}  // namespace sf::test
