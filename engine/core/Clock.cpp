/*
 * Reads the machine's time and UTC offset, and keeps the one replaceable clock that Current hands
 * out.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace sf {

WallTime SystemClock::Now() const {
  WallTime t;
  t.utc = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(t.utc);
  std::tm local{};
  localtime_r(&seconds, &local);
  t.utcOffset = std::chrono::minutes(local.tm_gmtoff / 60);
  return t;
}

namespace {
// A local static is built on first use, so a clock can be installed even during static
// initialization.
std::shared_ptr<WallClock>& Installed() {
  static std::shared_ptr<WallClock> clock;
  return clock;
}
}  // namespace

const WallClock& Clock::Current() {
  static SystemClock system;
  if (auto& c = Installed()) return *c;
  return system;
}

void Clock::Install(std::shared_ptr<WallClock> clock) { Installed() = std::move(clock); }

}  // namespace sf
