#pragma once
// ItemData: one goods entry of a map's goods table.

#include <nlohmann/json_fwd.hpp>

#include "game/core/ItemType.h"

namespace sf {

class ItemData {
public:
  ItemType itemType = ItemType::NONE;
  int price = 0;                   // money per item a shopping task pays
  float makeTimeBase = 0;          // seconds; carried in the table only
  float makeTimePerUpgrade = 0;    // seconds; carried in the table only
};

void from_json(const nlohmann::json& j, ItemData& out);

}  // namespace sf
