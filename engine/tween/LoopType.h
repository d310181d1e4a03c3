#pragma once
// LoopType: how a looping tween starts its next play.

#include <cstdint>

namespace sf {

enum class LoopType : int32_t {
  Restart = 0,  // jumps back to the start value and plays forward again
  Yoyo = 1,     // plays backward to the start value, then forward again (a pulse)
};

}  // namespace sf
