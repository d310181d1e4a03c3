#pragma once
// HumanType: the kinds of characters on the store floor. No member has the value 0.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

namespace sf {

enum class HumanType : int32_t {
  NONE = -1,
  PLAYER = 1,
  SHELVES = 2,   // shelf worker
  CASHER = 3,    // cashier worker
  FARMER = 4,    // machine worker
  CHEF = 5,      // machine worker
  CUSTOMER = 6,
  THIEF = 7,
};

template <>
struct EnumNames<HumanType> {
  static constexpr std::array<std::pair<HumanType, std::string_view>, 8> table{{
      {HumanType::NONE, "NONE"},
      {HumanType::PLAYER, "PLAYER"},
      {HumanType::SHELVES, "SHELVES"},
      {HumanType::CASHER, "CASHER"},
      {HumanType::FARMER, "FARMER"},
      {HumanType::CHEF, "CHEF"},
      {HumanType::CUSTOMER, "CUSTOMER"},
      {HumanType::THIEF, "THIEF"},
  }};
};

}  // namespace sf
