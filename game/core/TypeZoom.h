#pragma once
// TypeZoom: what the camera does when a location is unlocked.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

namespace sf {

enum class TypeZoom : int32_t {
  NONE = 0,
  ZOOMIN = 1,
  ZOOMOUT = 2,
};

template <>
struct EnumNames<TypeZoom> {
  static constexpr std::array<std::pair<TypeZoom, std::string_view>, 3> table{{
      {TypeZoom::NONE, "NONE"},
      {TypeZoom::ZOOMIN, "ZOOMIN"},
      {TypeZoom::ZOOMOUT, "ZOOMOUT"},
  }};
};

}  // namespace sf
