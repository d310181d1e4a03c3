#pragma once
// The one seeded random generator of the whole game (--seed); a run is reproducible.

#include <cstdint>
#include <random>

namespace sf {

class Random {
public:
  static void Seed(uint64_t seed);
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float value();
  static std::mt19937_64& Generator();
  // The seed the game's generator was last given (0 until Seed is called).
  static uint64_t SeedValue();
};

}  // namespace sf
