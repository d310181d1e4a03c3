#pragma once
// Watching a store at work: whether each hired worker keeps busy while it has work it
// could do, and whether every goods item lent from the pools is where the floor says it
// is (on a stack, in a hand or a box, or in a flight that ends in its pool).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/PlayerAIMachineController.h"
#include "game/characters/PlayerAIShelvesController.h"
#include "game/core/PoolManager.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemBase.h"
#include "game/floor/ItemBox.h"
#include "game/floor/ItemController.h"
#include "game/floor/LocationMachine.h"
#include "game/floor/LocationShelves.h"

namespace sf::test {

// Lent goods items against their holders. Money and boxes are left out (paid and packed
// goods are counted while they are in a box); a lent item nobody holds must be flying.
// Answers the number of lent goods items.
inline int ExpectItemsAccounted(GamePlayController* map) {
  std::map<const ItemBase*, int> held;
  auto note = [&held](const std::vector<Ref<ItemBase>>& slots) {
    for (const Ref<ItemBase>& item : slots)
      if (item) ++held[item.Get()];
  };
  for (const Ref<LocationBase>& l : map->_locations) {
    if (auto* m = dynamic_cast<LocationMachine*>(l.Get())) {
      note(m->product.items);
      for (const ItemPosition& in : m->materials) note(in.items);
    }
    if (auto* s = dynamic_cast<LocationShelves*>(l.Get())) note(s->product.items);
  }
  Engine& engine = Engine::Current();
  for (PlayerBaseController* c : engine.FindObjectsOfType<PlayerBaseController>()) note(c->items);
  for (ItemBox* box : engine.FindObjectsOfType<ItemBox>())
    note(box->items);
  int lent = 0;
  for (const auto& [type, pool] : ItemController::Live()->_dictPools) {
    if (type == ItemType::MONEY || type == ItemType::BOX) continue;
    for (const Ref<PoolItem>& copy : pool->pool) {
      if (!copy || !copy->isUsing) continue;
      ++lent;
      auto* item = copy->GetComponent<ItemBase>();
      const int holders = held.count(item) ? held[item] : 0;
      EXPECT_LE(holders, 1) << item->name() << " is held twice at " << Time::time;
      if (holders == 0) {
        EXPECT_TRUE(item->isMoving) << item->name() << " is lent, held by no one and not flying at " << Time::time;
      }
    }
  }
  // No goods on the floor were made outside a pool (money pickups are the scene's own).
  for (ItemBase* item : engine.FindObjectsOfType<ItemBase>(true)) {
    if (item->_itemType == ItemType::MONEY || item->_itemType == ItemType::BOX) continue;
    auto* copy = item->GetComponent<PoolItem>();
    EXPECT_TRUE(copy && copy->_manager) << item->name() << " does not come from a pool";
  }
  return lent;
}

// Each machine and shelf worker's last move or trade; a worker counts as stuck while it
// has work it could do (goods in hand, or a choice its idle check would make) and has
// neither moved nor changed what it carries.
class StaffWatch {
public:
  struct Worker {
    PlayerAIController* c = nullptr;
    glm::vec3 lastAt{0.0f};
    std::vector<const ItemBase*> lastHand;
    double lastBusy = 0;
    double longestStuck = 0;
    double stuckSince = -1;  // the start of the longest stretch
    std::string stuckHow;    // what it was doing then
  };
  std::vector<Worker> workers;

  void Add(PlayerAIController* c) {
    Worker w;
    w.c = c;
    w.lastAt = c->transform()->position();
    w.lastHand = Hand(c);
    w.lastBusy = Time::time;
    workers.push_back(w);
  }

  void Sample() {
    for (Worker& w : workers) {
      const glm::vec3 at = w.c->transform()->position();
      std::vector<const ItemBase*> hand = Hand(w.c);
      const bool moved = glm::length(at - w.lastAt) > 0.05f;
      if (moved || hand != w.lastHand || !HasWork(w.c)) w.lastBusy = Time::time;
      w.lastAt = at;
      w.lastHand = std::move(hand);
      if (Time::time - w.lastBusy > w.longestStuck) {
        w.longestStuck = Time::time - w.lastBusy;
        w.stuckSince = w.lastBusy;
        w.stuckHow = Describe(w.c);
      }
    }
  }

  static std::string Describe(PlayerAIController* c) {
    std::string how;
    if (StateFsm* state = c->playerStateController ? c->playerStateController->currentState : nullptr)
      how = typeid(*state).name();
    const glm::vec3 at = c->transform()->position();
    how += " at " + std::to_string(at.x) + "," + std::to_string(at.z);
    int carried = 0;
    for (const Ref<ItemBase>& item : c->items) carried += bool(item);
    how += ", carrying " + std::to_string(carried);
    if (auto* m = dynamic_cast<PlayerAIMachineController*>(c)) {
      how += ", material " + std::to_string(static_cast<int>(m->itemTypeCurrent));
      if (m->machineProductCurrent) how += " for " + m->machineProductCurrent->name();
      if (auto* fetch = m->states()->GetMaterial.get())
        if (fetch->machineMaterialCurrent) how += " from " + fetch->machineMaterialCurrent->name();
    }
    return how;
  }

  static std::vector<const ItemBase*> Hand(const PlayerBaseController* c) {
    std::vector<const ItemBase*> out;
    for (const Ref<ItemBase>& item : c->items) out.push_back(item.Get());
    return out;
  }

  static bool HasWork(PlayerAIController* c) {
    if (!c->IsEmpty()) return true;
    if (auto* m = dynamic_cast<PlayerAIMachineController*>(c)) return m->GetMachineBlank() != nullptr;
    if (auto* s = dynamic_cast<PlayerAIShelvesController*>(c)) {
      std::vector<Ref<LocationShelves>> shelves;
      s->GetShelvesBlank(shelves);
      return std::any_of(shelves.begin(), shelves.end(), [s](const Ref<LocationShelves>& shelf) {
        return s->GetMachineHaveProduct(shelf->product.itemType) != nullptr;
      });
    }
    return false;
  }
};

}  // namespace sf::test
