#include "game/services/VibrationController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/haptics/Haptics.h"
#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"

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

bool VibrationController::IsOn() { return PlayerPrefs::GetInt(KEY_ON, 1) != 0; }

void VibrationController::SetOn(bool isOn) {
  PlayerPrefs::SetInt(KEY_ON, isOn ? 1 : 0);
  if (!isOn)
    if (VibrationController* v = Live()) v->StopVibrate();
}

void VibrationController::VibrateOne() {
  if (IsOn() && Haptics::IsSupported()) Haptics::PlayConstant(kTapAmplitude, kTapFrequency, kTapSeconds);
}

// The fields are set before the routine starts because Repeat reads countdown and delay from the
// component, not from arguments.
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
    if (IsOn()) Haptics::Vibrate();
    // Without a positive gap the countdown would never run out: one pulse is all.
    if (delay <= 0) co_return;
    co_await WaitSeconds(delay);
    countdown -= delay;
  }
}

}  // namespace sf
