#include "engine/core/Random.h"

namespace sf {

namespace {
std::mt19937_64& Engine64() {
  static std::mt19937_64 generator{0};
  return generator;
}
uint64_t& LastSeed() {
  static uint64_t seed = 0;
  return seed;
}
}  // namespace

void Random::Seed(uint64_t seed) {
  LastSeed() = seed;
  Engine64().seed(seed);
}

uint64_t Random::SeedValue() { return LastSeed(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // This distribution includes both ends: Range(0, 3) draws from 0 to 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Engine64());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
  return d(Engine64());
}

float Random::value() { return Range(0.0f, 1.0f); }

std::mt19937_64& Random::Generator() { return Engine64(); }

}  // namespace sf
