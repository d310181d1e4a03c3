#pragma once
// HapticsBackend: where touch feedback goes. SDL rumbles a connected gamepad; the silent
// recorder writes requests down for headless runs and tests. See Haptics.h.

#include <string_view>

namespace sf {

class HapticsBackend {
public:
  virtual ~HapticsBackend() = default;
  virtual std::string_view name() const = 0;

  // True when there is something to vibrate (a gamepad with rumble motors).
  virtual bool IsSupported() = 0;
  // A steady buzz. amplitude 0..1 (strength), frequency 0..1 (0 = the heavy low
  // motor .. 1 = the light high one), seconds > 0. Nothing when unsupported.
  virtual void PlayConstant(float amplitude, float frequency, float seconds) = 0;
  // The device's plain, fixed vibration (a firm buzz of kVibrateSeconds).
  virtual void Vibrate() = 0;

  static constexpr float kVibrateSeconds = 0.3f;
  static constexpr float kVibrateAmplitude = 0.8f;
};

}  // namespace sf
