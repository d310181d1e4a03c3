#pragma once
// DateTime: a calendar date and time of day with 100-nanosecond resolution, as stored in
// saved data. A value is local (with the UTC offset in force when it was taken), UTC, or
// unspecified (a plain calendar value such as the "never" date).
//
// Text form (ISO 8601): 2026-12-22T22:33:48.1234567+01:00 — up to seven fractional
// digits with trailing zeros dropped (none when the fraction is zero), then the offset for
// local values, "Z" for UTC values and nothing for unspecified ones.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sf {

struct WallTime;

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  DateTime() = default;
  // A calendar value; the fields must form a valid date and time.
  static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                               DateTimeKind kind = DateTimeKind::Unspecified, int offsetMinutes = 0);
  static DateTime FromWallTime(const WallTime& t);  // a local value
  static DateTime Now();                            // the current local time (Clock)

  // ---- calendar fields (of the value as written, local for local values) ---------------
  int Year() const;
  int Month() const;  // 1..12
  int Day() const;    // day of the month, 1..31
  int Hour() const;
  int Minute() const;
  int Second() const;
  int64_t ticks() const { return wallTicks; }  // since 0001-01-01T00:00:00
  DateTimeKind kind() const { return valueKind; }
  int offsetMinutes() const { return offset; }  // local values only

  // ---- arithmetic (on the instant: local values are moved to UTC by their offset;
  //      unspecified values are taken as UTC) --------------------------------------------
  int64_t UtcTicks() const;
  // Seconds from `earlier` to this value (negative when this one is earlier).
  double SecondsSince(const DateTime& earlier) const;
  DateTime AddSeconds(double seconds) const;

  // ---- text ----------------------------------------------------------------------------
  std::string ToIsoString() const;
  // Accepts YYYY-MM-DD[THH:MM[:SS[.fraction]]][Z|+HH:MM|-HH:MM|+HHMM]; nullopt otherwise.
  static std::optional<DateTime> ParseIso(std::string_view text);

  // Same value, kind and offset.
  friend bool operator==(const DateTime&, const DateTime&) = default;

private:
  int64_t wallTicks = 0;
  DateTimeKind valueKind = DateTimeKind::Unspecified;
  int offset = 0;  // minutes east of UTC
};

}  // namespace sf
