#pragma once
// GameObjectOther: the key type of the generic object pool. It has no members; pools of
// other objects are told apart by their own values.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

namespace sf {

enum class GameObjectOther : int32_t {};

template <>
struct EnumNames<GameObjectOther> {
  static constexpr std::array<std::pair<GameObjectOther, std::string_view>, 0> table{};
};

}  // namespace sf
