#pragma once
// Screen: the size of what the game draws into, in pixels. The windowed runtime keeps
// it up to date; headless runs keep the default so layout and projections still work.

#include "engine/core/Hook.h"

namespace sf {

struct Screen {
  static inline int width = 1280;   // pixels, > 0
  static inline int height = 720;   // pixels, > 0
  static inline float dpiScale = 1.0f;  // drawable pixels per window point, > 0
  static inline bool isFullScreen = false;
  // Asks the window for full screen (true) or a window (false); the windowed runtime
  // connects it, and headless runs leave it empty.
  static inline Hook<void(bool)> requestFullScreen;
};

}  // namespace sf
