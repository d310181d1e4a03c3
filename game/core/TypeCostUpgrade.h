#pragma once
// TypeCostUpgrade: how one upgrade level is paid.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace sf {

SF_ENUM(TypeCostUpgrade, int32_t,
  FREE = -1,
  ADS = 0,    // watch a rewarded video
  MONEY = 1,
);

}  // namespace sf
