#pragma once
// TypeZoom: what the camera does when a location is unlocked.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace sf {

SF_ENUM(TypeZoom, int32_t,
  NONE = 0,
  ZOOMIN = 1,
  ZOOMOUT = 2,
);

}  // namespace sf
