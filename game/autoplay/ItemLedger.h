#pragma once
// ItemLedger: a count of the map's goods. For each goods type it adds up the items the
// item controller's pools have lent and says where each one is: in a location's stack,
// in a character's hands, packed in a box, on the desk's money pile, inside a working
// machine, in flight, scattered on the floor or on its way back to the pool. It checks
// that every lent item has exactly one place, that no holder keeps an item its pool
// has taken back, and that nothing a holder keeps was destroyed; whatever does not add
// up is listed in plain words.
//
// A ledger is a snapshot taken between frames (routines are parked then). Two states
// are fine for a moment but not for long: money scattered on the floor (a caught
// thief's loot lies there until it flies to the player) and an item switched off with
// its holder (its pool takes it back on the next frame). ItemWatch follows those over
// successive snapshots and reports the ones that stay.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ItemType.h"

namespace sf {

class ItemBase;
class ItemController;

class ItemLedger {
public:
  enum class Place {
    Stack,      // a machine's input or output stack, a shelf, a van's cargo
    Carried,    // a character's carried stack
    Box,        // packed in a box
    MoneyPile,  // the cashier desk's pile
    Counter,    // the box standing on the desk while goods are packed
    Machine,    // an input a machine keeps in sight while it works
    Flight,     // flying with nobody holding it (to the trash, to the player, back home)
    Floor,      // at rest under the map's flight parent (scattered money)
    Returning,  // switched off, back to its pool on the next frame
    Lost,       // none of the above
  };
  static constexpr int kPlaces = static_cast<int>(Place::Lost) + 1;
  static const char* PlaceName(Place place);

  struct Count {
    int pooled = 0;  // copies the type's pool has made
    int lent = 0;    // copies out of the pool
    std::array<int, kPlaces> at{};  // lent copies by place
  };
  struct Entry {
    Ref<ItemBase> item;
    ItemType type = ItemType::NONE;
    int lending = 0;      // the pool's lending number of the item
    Place place = Place::Lost;
    std::string holder;   // who holds it ("Shelf.product", "Player carries"); empty if nobody
  };

  std::map<ItemType, Count> counts;  // every type with a pool
  std::vector<Entry> entries;        // one per lent item, in pool order
  std::vector<std::string> problems; // what does not add up, one line each

  // ---- taking one ----------------------------------------------------------------------
  // The ledger of the live scene's pools and holders (an empty one without an item
  // controller).
  static ItemLedger Take();
  static ItemLedger Take(const ItemController& controller);

  // ---- reading it ----------------------------------------------------------------------
  bool IsBalanced() const { return problems.empty(); }
  int Lent() const;
  int Pooled() const;
  int At(Place place) const;
  // A few lines: lent and pooled per type with the places, then every problem.
  std::string Report() const;
};

// Follows snapshots over game time. Money on the floor longer than floorSeconds, or an
// item on its way back over returnSeconds, counts as lost; the other problems of a
// snapshot are reported as they come.
class ItemWatch {
public:
  double floorSeconds = 10;   // [Limit: > 0] [Units: s of game time]
  double returnSeconds = 0.5; // [Limit: > 0] [Units: s of game time]

  // The problems of this snapshot, taken at game time `now`, with the stale ones.
  std::vector<std::string> Check(const ItemLedger& ledger, double now);

private:
  struct Since {
    double time = 0;
    int lending = 0;
  };
  std::map<const ItemBase*, Since> waiting;  // items first seen on the floor or returning
};

}  // namespace sf
