#pragma once
// A fresh headless engine per test, advanced frame by frame at 1/60 s.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace sf::test {

class EngineTest : public ::testing::Test {
protected:
  Engine engine;

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(engine.frameSeconds);
  }
  // Runs frames until game time reaches the given second.
  void RunUntil(double seconds) {
    while (Time::time + 1e-9 < seconds) engine.Frame(engine.frameSeconds);
  }
};

}  // namespace sf::test
