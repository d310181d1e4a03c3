#pragma once
// ShowResultADS: the result of showing an ad, passed to every ad callback. Rewards are
// granted only on Finished.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace sf {

SF_ENUM(ShowResultADS, int32_t,
  Failed = 0,
  Skipped = 1,
  Finished = 2,
);

}  // namespace sf
