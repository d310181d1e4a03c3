#pragma once
// Helper: small list utilities.

#include <vector>

#include "engine/core/Random.h"

namespace sf {

class Helper {
public:
  // A new list with the same elements in random order (the game's seeded generator).
  // Takes them out of the input one at a time, so the input is left empty: callers
  // replace their list with the result.
  template <class T>
  static std::vector<T> Shuffle(std::vector<T>& list) {
    std::vector<T> result;
    result.reserve(list.size());
    while (!list.empty()) {
      const int index = Random::Range(0, static_cast<int>(list.size()));
      result.push_back(std::move(list[static_cast<size_t>(index)]));
      list.erase(list.begin() + index);
    }
    return result;
  }
};

}  // namespace sf
