#pragma once
// ItemConfig: a map's goods table, set on the map scene's game play controller: prices,
// and how much and how many kinds of goods a shopping task asks for.

#include <vector>

#include "engine/assets/FieldList.h"

#include "game/core/ItemData.h"

namespace sf {

class ItemConfig {
public:
  std::vector<ItemData> items;       // the first entry of a goods type is the one used
  std::vector<int> itemMaxCanBuys;   // ascending thresholds of items already sold
  std::vector<double> rateItemBuys;  // percent 0..100: chance of one more goods type

  // ---- lookups -------------------------------------------------------------------------
  // Price of the first entry of this type, 0 when there is none.
  int GetItemPrice(ItemType itemType) const;
  // Quantity bound for a goods type of which `saled` items have sold: one more than the
  // position of the last threshold <= saled, 1 when none qualifies.
  int GetItemMaxCanBuy(int saled) const;
  // Number of distinct goods types a shopping task asks for with `max` types on sale.
  int GetItemCountBuy(int max) const;

  // ---- designer tool -------------------------------------------------------------------
  // Replaces items with one entry per real goods type, price 1, 3 s base, 0.5 s a level.
  void Load();

  SF_RECORD(ItemConfig)
};

}  // namespace sf
