#pragma once
// VibrationController: the one haptics controller. A short tap goes with most money
// and item effects; a timed repeat is available for longer buzzes. It lives in the boot
// scene and survives scene changes.

#include <string_view>

#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

namespace sf {

class VibrationController : public LiveInstance<VibrationController> {
public:
  SF_COMPONENT(VibrationController)

  RoutineHandle ieVibration;  // the running repeat, if any
  float duration = 0;         // seconds the repeat lasts
  float delay = 0;            // seconds between two pulses of the repeat
  float countdown = 0;        // seconds of the repeat left

  // The player's vibration switch, kept in the settings store (on when never set).
  static constexpr std::string_view KEY_ON = "HAPTICS_ON";
  static bool IsOn();
  static void SetOn(bool isOn);  // off also stops a running repeat

  // One short tap, on devices whose haptics are supported.
  void VibrateOne();
  // Waits delayFirst seconds, then vibrates every delayTurn seconds for duration seconds.
  void StartVibrate(float duration, float delayFirst, float delayTurn);
  void StopVibrate();

  void Awake() override;

private:
  Routine Repeat(float delayFirst);
};

}  // namespace sf
