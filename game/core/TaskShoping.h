#pragma once
// TaskShoping: one goods line of a shopping list or a van order.

#include <nlohmann/json_fwd.hpp>

#include "game/core/ItemType.h"

namespace sf {

class TaskShoping {
public:
  ItemType idItem = ItemType::NONE;  // stored as its integer value
  int quantity = 0;
};

void to_json(nlohmann::ordered_json& j, const TaskShoping& value);
void from_json(const nlohmann::json& j, TaskShoping& out);

}  // namespace sf
