#pragma once
// ShowResultADS: the result of showing an ad, passed to every ad callback. Rewards are
// granted only on Finished.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

namespace sf {

enum class ShowResultADS : int32_t {
  Failed = 0,
  Skipped = 1,
  Finished = 2,
};

template <>
struct EnumNames<ShowResultADS> {
  static constexpr std::array<std::pair<ShowResultADS, std::string_view>, 3> table{{
      {ShowResultADS::Failed, "Failed"},
      {ShowResultADS::Skipped, "Skipped"},
      {ShowResultADS::Finished, "Finished"},
  }};
};

}  // namespace sf
