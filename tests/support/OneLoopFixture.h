#pragma once
// The one-loop map (assets/scenes/OneLoop.json) with its field, shelf and desk built by a
// save file, helpers that keep the shelf filled and walk the player by the stick, and a
// watch on the customers that adds up what each one paid when it was served.

#include <fstream>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/characters/PlayerAIShopingController.h"
#include "game/characters/PlayerMineController.h"
#include "game/core/GameData.h"
#include "game/core/PoolManager.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemBase.h"
#include "game/floor/ItemController.h"
#include "game/floor/LocationCashier.h"
#include "game/floor/LocationShelves.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {

class OneLoopTest : public EngineTest {
protected:
  GamePlayController* map = nullptr;
  PlayerMineController* player = nullptr;
  LocationShelves* shelf = nullptr;
  LocationCashier* desk = nullptr;
  bool isKeepingShelfFilled = true;
  int paid = 0;                  // what the customers served so far paid
  int served = 0;                // customers that started leaving with a box
  std::map<const void*, bool> wasLeaving;

  void SetUp() override {
    EngineTest::SetUp();
    engine.System<Input>().gamepadDeadZone = 0;
  }

  // Loads the map with its three locations built (or fresh, nothing built), runs until
  // it is restored.
  void Load(bool isBuilt = true) {
    if (isBuilt)
      std::ofstream(dir / "OneLoop.corlan", std::ios::binary)
          << R"({"mapName":"OneLoop","locations":[)"
             R"({"index":0,"isUnlock":true,"isBuildActive":false,"currentPrice":0,"stackLevel":0,"speedLevel":0},)"
             R"({"index":1,"isUnlock":true,"isBuildActive":false,"currentPrice":0,"stackLevel":0,"speedLevel":0},)"
             R"({"index":2,"isUnlock":true,"isBuildActive":false,"currentPrice":0,"stackLevel":0,"speedLevel":0}]})";
    ASSERT_TRUE(SceneManager::LoadSceneNow("OneLoop")) << SceneManager::lastError();
    map = GamePlayController::Live();
    ASSERT_NE(map, nullptr);
    for (int i = 0; i < 10 && !map->allowSaveGame; ++i) Frame();
    ASSERT_TRUE(map->allowSaveGame);
    player = FindObjectOfType<PlayerMineController>();
    shelf = dynamic_cast<LocationShelves*>(map->_locations[1].Get());
    desk = dynamic_cast<LocationCashier*>(map->_locations[2].Get());
    ASSERT_NE(player, nullptr);
    ASSERT_NE(shelf, nullptr);
    ASSERT_NE(desk, nullptr);
  }

  std::vector<PlayerAIShopingController*> Customers() const {
    std::vector<PlayerAIShopingController*> out;
    for (const Ref<GameObject>& g : map->_playerShopings)
      if (g)
        if (auto* c = g->GetComponent<PlayerAIShopingController>()) out.push_back(c);
    return out;
  }
  static bool IsLeaving(PlayerAIShopingController* c) {
    return c->gameObject()->activeSelf() && c->states() &&
           c->states()->currentState == c->states()->endShopingState.get();
  }

  void Frame() override {
    if (shelf && isKeepingShelfFilled && shelf->gameObject()->activeInHierarchy() && !shelf->product.IsFullStack())
      if (ItemBase* potato = ItemController::Live()->BorrowItem(ItemType::KHOAI_TAY)) {
        potato->transform()->SetPosition(shelf->transform()->position() + glm::vec3(0, 3, 0));
        shelf->PushItem(potato);
      }
    engine.Frame(engine.frameSeconds);
    if (!map) return;
    for (PlayerAIShopingController* c : Customers()) {
      const bool leaving = IsLeaving(c);
      if (leaving && !wasLeaving[c]) {
        paid += c->money;
        ++served;
      }
      wasLeaving[c] = leaving;
    }
  }
  // Walks the player by the stick until it stands within 0.25 of the point (false when
  // it does not get there in the time).
  bool WalkPlayerTo(glm::vec3 point, double limit = 10) {
    const double end = Time::time + limit;
    while (Time::time < end) {
      glm::vec3 gap = point - player->transform()->position();
      gap.y = 0;
      if (glm::length(gap) < 0.25f) {
        Engine::Current().System<Input>().GamepadStick({0, 0});
        Frame();
        return true;
      }
      const glm::vec3 d = glm::normalize(gap) * std::min(1.0f, glm::length(gap));
      Engine::Current().System<Input>().GamepadStick({d.x, d.z});  // the map's camera looks along +z
      Frame();
    }
    Engine::Current().System<Input>().GamepadStick({0, 0});
    return false;
  }
  // Where the player stands to serve: behind the counter, by the money pile.
  glm::vec3 ServingSpot() const { return desk->transform()->position() + glm::vec3(0.8f, 0, 1.3f); }

  int LentCopies() const {
    int n = 0;
    for (auto& [type, pool] : ItemController::Live()->_dictPools)
      if (pool)
        for (auto& copy : pool->pool) n += copy && copy->isUsing ? 1 : 0;
    return n;
  }
};

}  // namespace sf::test
