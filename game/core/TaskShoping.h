#pragma once
// TaskShoping: one goods line of a shopping list or a van order.

#include "engine/assets/FieldList.h"

#include "game/core/ItemType.h"

namespace sf {

class TaskShoping {
public:
  ItemType idItem = ItemType::NONE;  // stored as its integer value
  int quantity = 0;                  // [Limit: >= 0]

  SF_RECORD(TaskShoping)
};

}  // namespace sf
