#pragma once
// A test that loads the store floor's test map: its own engine and data directory, the
// game's assets, a fresh profile, and frame helpers in game time.

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/GameData.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {

using FloorMapTest = EngineTest;

}  // namespace sf::test
