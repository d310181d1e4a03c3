/*
 * Looks up or makes the wait for a delay; the hash must follow the equality, since keys that
 * compare equal have to hash alike.
 */
#include "game/core/Yielder.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

namespace sf {

size_t Yielder::KeyHash::operator()(float key) const {
  // NaNs can differ in their bits, so all share one fixed hash.
  if (std::isnan(key)) return 0x7fc00000u;
  if (key == 0.0f) return 0;
  return std::hash<uint32_t>{}(std::bit_cast<uint32_t>(key));
}

bool Yielder::KeyEqual::operator()(float a, float b) const { return a == b || (std::isnan(a) && std::isnan(b)); }

const WaitSeconds& Yielder::Get(float delay) {
  auto it = yields.find(delay);
  if (it == yields.end()) it = yields.emplace(delay, WaitSeconds(delay)).first;
  return it->second;
}

}  // namespace sf
