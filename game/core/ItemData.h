#pragma once
// ItemData: one goods entry of a map's goods table.

#include "engine/assets/FieldList.h"

#include "game/core/ItemType.h"

namespace sf {

class ItemData {
public:
  ItemType itemType = ItemType::NONE;
  int price = 0;                   // money per item a shopping task pays
  float makeTimeBase = 0;          // seconds; carried in the table only
  float makeTimePerUpgrade = 0;    // seconds; carried in the table only

  SF_RECORD(ItemData)
};

}  // namespace sf
