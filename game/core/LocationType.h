#pragma once
// LocationType: the kinds of interactive places on a map.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

namespace sf {

enum class LocationType : int32_t {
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
};

template <>
struct EnumNames<LocationType> {
  static constexpr std::array<std::pair<LocationType, std::string_view>, 10> table{{
      {LocationType::NONE, "NONE"},
      {LocationType::MAP, "MAP"},
      {LocationType::BUILD, "BUILD"},
      {LocationType::CASHIER, "CASHIER"},
      {LocationType::SHELVES, "SHELVES"},
      {LocationType::MACHINE, "MACHINE"},
      {LocationType::TRASH, "TRASH"},
      {LocationType::ATM, "ATM"},
      {LocationType::CAR, "CAR"},
      {LocationType::NEXTMAP, "NEXTMAP"},
  }};
};

}  // namespace sf
