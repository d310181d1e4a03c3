#include "game/services/VibrationController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/haptics/Haptics.h"
#include "engine/core/Engine.h"

namespace sf {

REGISTER_COMPONENT(VibrationController);

namespace {
constexpr float kTapAmplitude = 0.05f;
constexpr float kTapFrequency = 0.0f;
constexpr float kTapSeconds = 0.05f;
}  // namespace

void VibrationController::Awake() {
  if (!KeepFirst()) return;
  DontDestroyOnLoad(gameObject());
}

void VibrationController::VibrateOne() {
  if (Haptics::IsSupported()) Haptics::PlayConstant(kTapAmplitude, kTapFrequency, kTapSeconds);
}

void VibrationController::StartVibrate(float durationSeconds, float delayFirst, float delayTurn) {
  duration = durationSeconds;
  delay = delayTurn;
  countdown = durationSeconds;
  ieVibration.Start(this, Repeat(delayFirst));
}

void VibrationController::StopVibrate() { ieVibration.Stop(); }

Routine VibrationController::Repeat(float delayFirst) {
  co_await WaitSeconds(delayFirst);
  while (countdown > 0) {
    Haptics::Vibrate();
    // Without a positive gap the countdown would never run out: one pulse is all.
    if (delay <= 0) co_return;
    co_await WaitSeconds(delay);
    countdown -= delay;
  }
}

}  // namespace sf
