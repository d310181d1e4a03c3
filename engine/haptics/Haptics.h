#pragma once
// Haptics: the one touch-feedback output of the program, like Audio for sound. A silent
// recorder until the windowed runtime calls UseDevice().

#include <memory>
#include <string>

#include "engine/haptics/HapticsBackend.h"
#include "engine/haptics/SilentHaptics.h"

namespace sf {

class Haptics {
public:
  // The installed backend (a silent recorder is made on first use).
  static HapticsBackend& Backend();
  // Installs a fresh silent recorder and returns it.
  static SilentHaptics& UseSilent();
  // Rumbles connected gamepads through SDL. False (the silent recorder installed) when
  // SDL's game controller support cannot start.
  static bool UseDevice(std::string* error = nullptr);
  static void Use(std::unique_ptr<HapticsBackend> backend);
  static void Shutdown();

  // Shorthands for the installed backend.
  static bool IsSupported() { return Backend().IsSupported(); }
  static void PlayConstant(float amplitude, float frequency, float seconds) {
    Backend().PlayConstant(amplitude, frequency, seconds);
  }
  static void Vibrate() { Backend().Vibrate(); }
};

}  // namespace sf
