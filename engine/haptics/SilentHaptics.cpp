/*
 * Writes each request into a bounded log, stamped with the support flag and game time of that
 * moment.
 */
#include "engine/haptics/SilentHaptics.h"

#include "engine/core/Time.h"

namespace sf {

void SilentHaptics::PlayConstant(float amplitude, float frequency, float seconds) {
  Record(Event{EventKind::Constant, amplitude, frequency, seconds, isSupported, Time::time});
}

void SilentHaptics::Vibrate() {
  Record(Event{EventKind::Vibrate, kVibrateAmplitude, 0.0f, kVibrateSeconds, isSupported, Time::time});
}

void SilentHaptics::Record(Event event) {
  // At a limit of 20000 the oldest 10001 go at once, so erasing stays rare.
  if (log.size() >= eventLimit) log.erase(log.begin(), log.begin() + std::ptrdiff_t(log.size() / 2 + 1));
  log.push_back(event);
}

}  // namespace sf
