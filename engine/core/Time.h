#pragma once
// Game time, advanced by the engine once per frame. All waits and countdowns read these.

#include <cstdint>

namespace sf {

struct Time {
  static inline float deltaTime = 0.0f;         // seconds of the current frame
  static inline float fixedDeltaTime = 0.02f;   // seconds of one fixed step
  static inline double time = 0.0;              // seconds since the engine started
  static inline double fixedTime = 0.0;         // seconds of fixed steps run so far
  static inline int64_t frameCount = 0;         // frames started so far
  static inline bool inFixedStep = false;       // inside FixedUpdate / the physics step
};

}  // namespace sf
