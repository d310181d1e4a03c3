#pragma once
// Audio: the one sound output of the program. Until something else is installed it is
// a SilentAudio recorder, so headless runs and tests need no set-up; the windowed
// runtime calls UseDevice() at start. The master volume and mute live here and carry
// over when the backend changes.

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudio.h"

namespace sf {

class Audio {
public:
  // ---- backend -------------------------------------------------------------------------
  // The installed backend (a silent recorder is made on first use).
  static AudioBackend& Backend();
  // Installs a fresh silent recorder and returns it (tests start with this).
  static SilentAudio& UseSilent();
  // Opens the sound device through SDL2_mixer; when the machine has none, plays through
  // SDL's dummy driver (silent, but timed like real sound). False, with the reason in
  // error, when even that fails: the silent recorder stays installed.
  static bool UseDevice(std::string* error = nullptr);
  static void Use(std::unique_ptr<AudioBackend> backend);
  // Stops everything and drops the backend (the device is closed).
  static void Shutdown();

  // ---- the whole output ----------------------------------------------------------------
  static void SetMasterVolume(float volume);  // 0..1, clamped
  static float masterVolume();
  static void SetMuted(bool muted);
  static bool isMuted();
  static void StopAll();
};

}  // namespace sf
