#pragma once
// A fresh engine, data directory and profile per test, the small design tables of
// tests/data/gamedata, and a wall clock the test sets (5 March 2026, 10:00 at +01:00).

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/GameData.h"

namespace sf::test {

// The moment y-m-d h:00 local time at +01:00.
inline WallTime LocalTime(int y, int m, int d, int h = 10) {
  using namespace std::chrono;
  const sys_days day = year{y} / month{static_cast<unsigned>(m)} / static_cast<unsigned>(d);
  return WallTime{day + hours{h} - hours{1}, minutes{60}};
}

class GameDataTest : public EngineTest {
protected:
  std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(LocalTime(2026, 3, 5));
  std::vector<EventID> events;  // posts seen on the bus, in order

  void SetUp() override {
    EngineTest::SetUp();
    Clock::Install(clock);
    Resources::SetRoot(SHOPFLOOR_TEST_DIR "/data/gamedata");
  }
  // A GameData on its own object, awake but not started.
  GameData* MakeGameData() { return GameObject::Create("GameData")->AddComponent<GameData>(); }

  // A GameData that has loaded the tables and the profile (as on its first frame).
  GameData* LoadedGameData() {
    GameData* data = MakeGameData();
    data->LoadData();
    return data;
  }

  // Records every post of these events from now on.
  void Listen(std::initializer_list<EventID> ids) {
    for (EventID id : ids)
      EventDispatcher::Instance()->RegisterListener(
          id, EventListener([this, id](Component*, const std::any&) { events.push_back(id); }));
  }

  // The profile as stored in the settings store, parsed.
  static nlohmann::ordered_json StoredProfile() {
    return nlohmann::ordered_json::parse(PlayerPrefs::GetString(GameData::DATA_USER_KEY));
  }
  static void StoreProfile(const std::string& text) {
    PlayerPrefs::SetString(GameData::DATA_USER_KEY, text);
    PlayerPrefs::Save();
  }
};

}  // namespace sf::test
