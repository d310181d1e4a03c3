#pragma once
// GameObjectOther: the key type of the generic object pool. It has no members; pools of
// other objects are told apart by their own values.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace sf {

SF_ENUM(GameObjectOther, int32_t);

}  // namespace sf
