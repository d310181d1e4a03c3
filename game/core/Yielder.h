#pragma once
// Yielder: one reusable wait object per delay, so that waits repeated every beat (0.5 s,
// 1 s) do not make a new one each time. Delays are compared exactly as floats (1.0 and
// 1.01 are two entries); entries live for the whole process.
//
//   co_await Yielder::Get(0.5f);

#include <unordered_map>

#include "engine/core/Routine.h"

namespace sf {

class Yielder {
public:
  // The cached wait for this many seconds of game time, made on first use.
  static const WaitSeconds& Get(float delay);

private:
  // Exact float keys; every NaN is one key and +0 equals -0, as float equality has it.
  struct KeyHash {
    size_t operator()(float key) const;
  };
  struct KeyEqual {
    bool operator()(float a, float b) const;
  };

public:
  static inline std::unordered_map<float, WaitSeconds, KeyHash, KeyEqual> yields;
};

}  // namespace sf
