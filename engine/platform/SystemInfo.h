#pragma once
// SystemInfo: facts about the device the game runs on.

namespace sf {

struct SystemInfo {
  // Installed memory in megabytes (0 when it cannot be read).
  static int systemMemorySize();
};

}  // namespace sf
