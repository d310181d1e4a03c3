/*
 * Builds template names; any value below 10 gets the zero, so NONE gives "0-1NONE".
 */
#include "game/core/ItemType.h"

namespace sf {

std::string ItemTemplateName(ItemType type) {
  const int value = static_cast<int>(type);
  std::string out = value < 10 ? "0" : "";
  out += std::to_string(value);
  out += EnumToString(type);
  return out;
}

}  // namespace sf
