#pragma once
// ItemNeed: how many items of one goods type a location still takes.

#include "game/core/ItemType.h"

namespace sf {

class ItemNeed {
public:
  ItemType itemType = ItemType::NONE;
  int number = 0;

  friend bool operator==(const ItemNeed&, const ItemNeed&) = default;
};

}  // namespace sf
