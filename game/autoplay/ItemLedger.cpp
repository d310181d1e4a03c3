#include "game/autoplay/ItemLedger.h"

#include <set>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/characters/PlayerBaseController.h"
#include "game/core/PoolManager.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemBase.h"
#include "game/floor/ItemBox.h"
#include "game/floor/ItemController.h"
#include "game/floor/ItemPosition.h"
#include "game/floor/LocationCar.h"
#include "game/floor/LocationCashier.h"
#include "game/floor/LocationMachine.h"
#include "game/floor/LocationMoney.h"
#include "game/floor/LocationShelves.h"

namespace sf {

const char* ItemLedger::PlaceName(Place place) {
  switch (place) {
    case Place::Stack: return "stack";
    case Place::Carried: return "carried";
    case Place::Box: return "box";
    case Place::MoneyPile: return "money pile";
    case Place::Counter: return "counter";
    case Place::Machine: return "machine";
    case Place::Flight: return "flight";
    case Place::Floor: return "floor";
    case Place::Returning: return "returning";
    case Place::Lost: return "lost";
  }
  return "?";
}

namespace {

std::string ObjectName(const Component* c) { return c ? c->gameObject()->name : std::string("?"); }

std::string ItemName(const ItemBase* item) {
  return fmt::format("{} '{}'", EnumToString(item->_itemType), item->gameObject()->name);
}

// Where a holder keeps an item: the place, the holder's words, the stack's goods type
// (NONE when a holder takes any type).
struct Held {
  ItemLedger::Place place;
  std::string holder;
  ItemType stackType = ItemType::NONE;
};

// Collects what every live holder says it keeps, and the problems of the holders
// themselves (a kept item its pool took back, one item kept twice, a kept item that was
// destroyed).
class Holdings {
public:
  std::unordered_map<const ItemBase*, Held> held;
  std::vector<std::string>& problems;

  explicit Holdings(std::vector<std::string>& out) : problems(out) {}

  void Keep(const Ref<ItemBase>& ref, bool wasSet, ItemLedger::Place place, const std::string& holder,
            ItemType stackType = ItemType::NONE) {
    ItemBase* item = ref.Get();
    if (!item) {
      if (wasSet) problems.push_back(fmt::format("{} keeps an item that was destroyed", holder));
      return;
    }
    if (!item->_manager) return;  // a scene's own item (a money pickup's bundle): no pool lends it
    if (!item->isUsing) {
      problems.push_back(fmt::format("{} keeps {}, which is back in its pool", holder, ItemName(item)));
      return;
    }
    if (stackType != ItemType::NONE && item->_itemType != stackType)
      problems.push_back(
          fmt::format("{} is a stack of {} but keeps {}", holder, EnumToString(stackType), ItemName(item)));
    auto [it, isNew] = held.emplace(item, Held{place, holder, stackType});
    if (!isNew) problems.push_back(fmt::format("{} is in two places: {} and {}", ItemName(item), it->second.holder, holder));
  }
  void Keep(const ItemPosition& stack, const std::string& holder) {
    for (const Ref<ItemBase>& ref : stack.items) Keep(ref, false, ItemLedger::Place::Stack, holder, stack.itemType);
  }
};

void CollectHolders(Holdings& h) {
  const Engine& engine = Engine::Current();
  using P = ItemLedger::Place;
  for (LocationMachine* m : engine.FindObjectsOfType<LocationMachine>()) {
    for (const ItemPosition& input : m->materials)
      h.Keep(input, fmt::format("{}.materials[{}]", ObjectName(m), EnumToString(input.itemType)));
    h.Keep(m->product, ObjectName(m) + ".product");
  }
  for (LocationShelves* s : engine.FindObjectsOfType<LocationShelves>()) h.Keep(s->product, ObjectName(s) + ".product");
  for (PlayerBaseController* c : engine.FindObjectsOfType<PlayerBaseController>())
    for (const Ref<ItemBase>& ref : c->items) h.Keep(ref, false, P::Carried, ObjectName(c) + " carries");
  for (ItemBox* box : engine.FindObjectsOfType<ItemBox>())
    if (box->isUsing)
      for (const Ref<ItemBase>& ref : box->items) h.Keep(ref, false, P::Box, ObjectName(box) + " packed");
  for (LocationCashier* desk : engine.FindObjectsOfType<LocationCashier>())
    for (const Ref<ItemBase>& ref : desk->itemMoneys) h.Keep(ref, false, P::MoneyPile, ObjectName(desk) + " money pile");
  for (LocationCar* van : engine.FindObjectsOfType<LocationCar>())
    for (const Ref<ItemBase>& ref : van->items) h.Keep(ref, false, P::Stack, ObjectName(van) + " cargo");
  for (LocationMoney* pickup : engine.FindObjectsOfType<LocationMoney>())
    h.Keep(pickup->itemMoney, false, P::Stack, ObjectName(pickup) + " pickup");
}

// The spots where a lent item rests without a holder listing it: the desks' counters
// (the box packed on them) and the work points of machines that keep their inputs in
// sight, found once a ledger.
struct RestSpots {
  std::unordered_map<const Transform*, std::string> counters;   // -> "<desk> counter"
  std::unordered_map<const Transform*, std::string> workPoints; // -> "<machine> at work"
  const Transform* flightParent = nullptr;

  RestSpots() {
    const Engine& engine = Engine::Current();
    for (LocationCashier* desk : engine.FindObjectsOfType<LocationCashier>())
      counters.emplace(desk->tranBox ? desk->tranBox.Get() : desk->transform(), ObjectName(desk) + " counter");
    for (LocationMachine* m : engine.FindObjectsOfType<LocationMachine>())
      if (m->keepMaterial && m->posMachine) workPoints.emplace(m->posMachine.Get(), ObjectName(m) + " at work");
    if (GamePlayController* map = GamePlayController::Live())
      if (map->transItemMove) flightParent = map->transItemMove.Get();
  }
};

// The place of a lent item no holder lists: read from where it is in the scene.
ItemLedger::Place Unheld(const ItemBase* item, const RestSpots& spots, std::string& holder) {
  using P = ItemLedger::Place;
  if (!item->gameObject()->activeInHierarchy()) return P::Returning;
  if (item->isMoving) return P::Flight;
  const Transform* parent = item->transform()->parent();
  // The box the desk packs into stands on the counter until its customer takes it.
  if (item->_itemType == ItemType::BOX)
    if (auto found = spots.counters.find(parent); found != spots.counters.end()) {
      holder = found->second;
      return P::Counter;
    }
  // A machine that keeps its inputs in sight holds them at its work point while it makes.
  if (auto found = spots.workPoints.find(parent); found != spots.workPoints.end()) {
    holder = found->second;
    return P::Machine;
  }
  if (spots.flightParent && parent == spots.flightParent && item->_itemType == ItemType::MONEY) return P::Floor;
  return P::Lost;
}

}  // namespace

ItemLedger ItemLedger::Take() {
  ItemController* controller = ItemController::Live();
  return controller ? Take(*controller) : ItemLedger{};
}

ItemLedger ItemLedger::Take(const ItemController& controller) {
  ItemLedger ledger;
  Holdings holdings(ledger.problems);
  CollectHolders(holdings);
  const RestSpots spots;
  std::set<const PoolManager*> pools;
  for (const auto& [type, poolRef] : controller._dictPools) {
    PoolManager* pool = poolRef.Get();
    Count& count = ledger.counts[type];
    if (!pool) {
      ledger.problems.push_back(fmt::format("the pool of {} was destroyed", EnumToString(type)));
      continue;
    }
    pools.insert(pool);
    for (const Ref<PoolItem>& copy : pool->pool) {
      if (!copy) {
        ledger.problems.push_back(fmt::format("a copy of the {} pool was destroyed", EnumToString(type)));
        continue;
      }
      ++count.pooled;
      if (!copy->isUsing) continue;
      ++count.lent;
      auto* item = dynamic_cast<ItemBase*>(copy.Get());
      Entry entry;
      entry.item = item;
      entry.type = type;
      entry.lending = copy->lending;
      if (!item) {
        entry.place = Place::Lost;
        ledger.problems.push_back(fmt::format("the {} pool lent '{}', which is no goods", EnumToString(type),
                                              copy->gameObject()->name));
      } else if (auto found = holdings.held.find(item); found != holdings.held.end()) {
        entry.place = found->second.place;
        entry.holder = found->second.holder;
      } else {
        entry.place = Unheld(item, spots, entry.holder);
        if (entry.place == Place::Lost) {
          const Transform* parent = item->transform()->parent();
          ledger.problems.push_back(fmt::format("{} is lost: lent, at rest under '{}', held by nobody",
                                                ItemName(item), parent ? parent->gameObject()->name : "the world"));
        }
      }
      ++count.at[static_cast<size_t>(entry.place)];
      ledger.entries.push_back(std::move(entry));
    }
  }
  // Holders keeping items of pools the map does not have (an earlier map's, say).
  for (const auto& [item, held] : holdings.held)
    if (!pools.count(item->_manager.Get()))
      ledger.problems.push_back(fmt::format("{} keeps {}, lent by no pool of this map", held.holder, ItemName(item)));
  return ledger;
}

int ItemLedger::Lent() const {
  int n = 0;
  for (const auto& [type, c] : counts) n += c.lent;
  return n;
}

int ItemLedger::Pooled() const {
  int n = 0;
  for (const auto& [type, c] : counts) n += c.pooled;
  return n;
}

int ItemLedger::At(Place place) const {
  int n = 0;
  for (const auto& [type, c] : counts) n += c.at[static_cast<size_t>(place)];
  return n;
}

std::string ItemLedger::Report() const {
  std::string out = fmt::format("{} items lent of {} pooled{}\n", Lent(), Pooled(),
                                IsBalanced() ? "; every one is in one place" : "");
  for (const auto& [type, c] : counts) {
    if (c.pooled == 0) continue;
    out += fmt::format("  {:<18} lent {:>4} of {:>4}", EnumToString(type), c.lent, c.pooled);
    const char* sep = " =";
    for (int p = 0; p < kPlaces; ++p)
      if (c.at[static_cast<size_t>(p)] > 0) {
        out += fmt::format("{} {} {}", sep, PlaceName(static_cast<Place>(p)), c.at[static_cast<size_t>(p)]);
        sep = " +";
      }
    out += '\n';
  }
  if (!problems.empty()) {
    out += fmt::format("{} problem{}:\n", problems.size(), problems.size() == 1 ? "" : "s");
    for (const std::string& p : problems) out += "  " + p + '\n';
  }
  return out;
}

std::vector<std::string> ItemWatch::Check(const ItemLedger& ledger, double now) {
  std::vector<std::string> out = ledger.problems;
  std::map<const ItemBase*, Since> still;
  for (const ItemLedger::Entry& e : ledger.entries) {
    const bool isFloor = e.place == ItemLedger::Place::Floor;
    if (!e.item || (!isFloor && e.place != ItemLedger::Place::Returning)) continue;
    const ItemBase* item = e.item.Get();
    Since since{now, e.lending};
    if (auto found = waiting.find(item); found != waiting.end() && found->second.lending == e.lending)
      since = found->second;
    still[item] = since;
    const double limit = isFloor ? floorSeconds : returnSeconds;
    if (now - since.time > limit)
      out.push_back(fmt::format("{} is lost: {} for {:.1f} s", ItemName(item),
                                isFloor ? "lying on the floor" : "switched off and not back in its pool",
                                now - since.time));
  }
  waiting = std::move(still);
  return out;
}

}  // namespace sf
