#pragma once
// SdlHaptics: rumble on the first connected gamepad that has rumble motors, through
// SDL_GameControllerRumble. Without one every request does nothing. A pad plugged in
// later is found on the next request (the input layer pumps SDL's events).

#include <memory>
#include <string>

#include "engine/haptics/HapticsBackend.h"

struct _SDL_GameController;

namespace sf {

class SdlHaptics : public HapticsBackend {
public:
  // Empty, with the reason in error (when given), when SDL's game controller support
  // cannot start.
  static std::unique_ptr<SdlHaptics> Open(std::string* error = nullptr);
  ~SdlHaptics() override;

  std::string_view name() const override { return "sdl"; }
  bool IsSupported() override;
  void PlayConstant(float amplitude, float frequency, float seconds) override;
  void Vibrate() override;

  // Motor strength for an amplitude: 0 stays 0; above it the range starts at
  // kMotorFloor, the least a rumble motor needs to be felt at all.
  static float MotorStrength(float amplitude);
  static constexpr float kMotorFloor = 0.25f;

private:
  SdlHaptics() = default;
  // The open pad with rumble, opening the first one found when needed; nullptr if none.
  _SDL_GameController* Pad();
  void Rumble(float low, float high, float seconds);

  _SDL_GameController* pad = nullptr;
};

}  // namespace sf
