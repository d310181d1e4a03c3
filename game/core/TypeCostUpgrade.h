#pragma once
// TypeCostUpgrade: how one upgrade level is paid.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

namespace sf {

enum class TypeCostUpgrade : int32_t {
  FREE = -1,
  ADS = 0,    // watch a rewarded video
  MONEY = 1,
};

template <>
struct EnumNames<TypeCostUpgrade> {
  static constexpr std::array<std::pair<TypeCostUpgrade, std::string_view>, 3> table{{
      {TypeCostUpgrade::FREE, "FREE"},
      {TypeCostUpgrade::ADS, "ADS"},
      {TypeCostUpgrade::MONEY, "MONEY"},
  }};
};

}  // namespace sf
