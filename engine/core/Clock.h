#pragma once
// The wall-clock date and time, behind an interface so that tests can set it. Daily
// resets and periodic rewards read it; game time (Time.h) is separate.

#include <chrono>
#include <memory>

namespace sf {

// A moment and the local offset from UTC in force at that moment.
struct WallTime {
  std::chrono::system_clock::time_point utc;
  std::chrono::minutes utcOffset{0};
  // The local calendar time as a time_point (utc + offset), for date arithmetic.
  std::chrono::system_clock::time_point local() const { return utc + utcOffset; }
};

class WallClock {
public:
  virtual ~WallClock() = default;
  virtual WallTime Now() const = 0;
};

// The machine's clock and time zone.
class SystemClock final : public WallClock {
public:
  WallTime Now() const override;
};

// A clock that stands still until told otherwise.
class FixedClock final : public WallClock {
public:
  explicit FixedClock(WallTime start) : now(start) {}
  WallTime Now() const override { return now; }
  void Set(WallTime t) { now = t; }
  void Advance(std::chrono::system_clock::duration d) { now.utc += d; }

private:
  WallTime now;
};

struct Clock {
  // The clock in use (the system clock unless one was installed).
  static const WallClock& Current();
  static WallTime Now() { return Current().Now(); }
  // Installs a clock; nullptr goes back to the system clock.
  static void Install(std::shared_ptr<WallClock> clock);
};

}  // namespace sf
