#pragma once
// LocationType: the kinds of interactive places on a map.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace sf {

SF_ENUM(LocationType, int32_t,
  NONE = -1,
  MAP = 0,
  BUILD = 1,    // a build spot taking money step by step
  CASHIER = 2,
  SHELVES = 3,
  MACHINE = 4,  // a production machine
  TRASH = 5,
  ATM = 6,
  CAR = 7,      // a delivery van
  NEXTMAP = 8,  // the portal to the next map
);

}  // namespace sf
