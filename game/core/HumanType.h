#pragma once
// HumanType: the kinds of characters on the store floor. No member has the value 0.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace sf {

SF_ENUM(HumanType, int32_t,
  NONE = -1,
  PLAYER = 1,
  SHELVES = 2,   // shelf worker
  CASHER = 3,    // cashier worker
  FARMER = 4,    // machine worker
  CHEF = 5,      // machine worker
  CUSTOMER = 6,
  THIEF = 7,
);

}  // namespace sf
