/*
 * Keeps a date as one signed count of 100 ns ticks since 0001-01-01, counted on the calendar as
 * written. The calendar fields are split out of that count on demand, as a day number and a time
 * of day. The UTC offset is stored beside it and enters only when two instants are compared or the
 * text form is made. ParseIso checks its fields and then builds the value through FromCalendar,
 * which checks nothing itself.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Clock.h"

namespace sf {

namespace {
using namespace std::chrono;

constexpr int64_t kTicksPerDay = 86400 * DateTime::kTicksPerSecond;

// Days from 0001-01-01 to 1970-01-01.
const int64_t kEpochDays = -static_cast<int64_t>(sys_days(year{1} / 1 / 1).time_since_epoch().count());

// The epoch shift makes 0001-01-01 day 0; 1970-01-01 is day 719162.
int64_t DaysOf(int y, int m, int d) {
  return static_cast<int64_t>(sys_days(year{y} / m / d).time_since_epoch().count()) + kEpochDays;
}

year_month_day DateOf(int64_t ticks) {
  int64_t days = ticks / kTicksPerDay;
  // Division rounds toward zero, so tick -1 would land on day 0 instead of the day before it.
  if (ticks % kTicksPerDay < 0) --days;
  return year_month_day(sys_days(std::chrono::days(days - kEpochDays)));
}

int64_t TimeOfDay(int64_t ticks) {
  int64_t t = ticks % kTicksPerDay;
  // Tick -1 becomes the last tick of the previous day, in step with the day that DateOf picks.
  return t < 0 ? t + kTicksPerDay : t;
}

// Reads exactly `count` digits. On short or non-digit input it returns false and leaves `out`
// alone.
bool Digits(std::string_view s, size_t at, size_t count, int& out) {
  if (at + count > s.size()) return false;
  int v = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}
}  // namespace

DateTime DateTime::FromCalendar(int y, int mo, int d, int h, int mi, int s, DateTimeKind kind, int offsetMinutes) {
  DateTime t;
  t.wallTicks = DaysOf(y, mo, d) * kTicksPerDay + ((h * 60 + mi) * 60LL + s) * kTicksPerSecond;
  t.valueKind = kind;
  // Other kinds get offset 0, so a stray argument cannot make two equal UTC values compare as
  // different.
  t.offset = kind == DateTimeKind::Local ? offsetMinutes : 0;
  return t;
}

DateTime DateTime::FromWallTime(const WallTime& w) {
  const auto sinceEpoch = duration_cast<nanoseconds>(w.utc.time_since_epoch()).count() / 100;
  DateTime t;
  t.offset = static_cast<int>(w.utcOffset.count());
  // Moves the UTC instant onto the local calendar: an offset of 60 minutes adds 36,000,000,000
  // ticks.
  t.wallTicks = kEpochDays * kTicksPerDay + sinceEpoch + static_cast<int64_t>(t.offset) * 60 * kTicksPerSecond;
  t.valueKind = DateTimeKind::Local;
  return t;
}

DateTime DateTime::Now() { return FromWallTime(Clock::Now()); }

int DateTime::Year() const { return static_cast<int>(DateOf(wallTicks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(DateOf(wallTicks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(DateOf(wallTicks).day())); }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(wallTicks) / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(wallTicks) / (60 * kTicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(wallTicks) / kTicksPerSecond % 60); }

int64_t DateTime::UtcTicks() const {
  return valueKind == DateTimeKind::Local ? wallTicks - static_cast<int64_t>(offset) * 60 * kTicksPerSecond : wallTicks;
}

double DateTime::SecondsSince(const DateTime& earlier) const {
  return static_cast<double>(UtcTicks() - earlier.UtcTicks()) / kTicksPerSecond;
}

DateTime DateTime::AddSeconds(double seconds) const {
  DateTime t = *this;
  // Kind and offset stay as they were, even across a daylight saving change. Anything finer than a
  // tick is cut off.
  t.wallTicks += static_cast<int64_t>(seconds * kTicksPerSecond);
  return t;
}

std::string DateTime::ToIsoString() const {
  const year_month_day date = DateOf(wallTicks);
  const int64_t tod = TimeOfDay(wallTicks);
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), Hour(), Minute(),
                        Second());
  std::string out(buf, n);
  if (int64_t fraction = tod % kTicksPerSecond; fraction != 0) {
    // Seven padded digits keep the leading zeros: 500 ticks give ".0000500", trimmed to ".00005".
    // The fraction is not zero here, so the trimming stops at a digit before it reaches the point.
    std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(fraction));
    std::string f(buf);
    while (f.back() == '0') f.pop_back();
    out += f;
  }
  if (valueKind == DateTimeKind::Utc) {
    out += 'Z';
  } else if (valueKind == DateTimeKind::Local) {
    // The sign is written separately because -30 / 60 is 0 and would lose it; -30 must read
    // "-00:30".
    const int a = offset < 0 ? -offset : offset;
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", offset < 0 ? '-' : '+', a / 60, a % 60);
    out += buf;
  }
  return out;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view s) {
  int y, mo, d, h = 0, mi = 0, sec = 0;
  // The length test stands before the first direct index, so s[4] and s[7] are within the text.
  if (!Digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
      !Digits(s, 8, 2, d))
    return std::nullopt;
  // Refuses dates such as 30 February.
  if (!year_month_day(year{y} / mo / d).ok()) return std::nullopt;
  size_t at = 10;
  int64_t fraction = 0;
  if (at < s.size() && (s[at] == 'T' || s[at] == ' ')) {
    if (!Digits(s, at + 1, 2, h) || at + 3 >= s.size() || s[at + 3] != ':' || !Digits(s, at + 4, 2, mi))
      return std::nullopt;
    at += 6;
    if (at < s.size() && s[at] == ':') {
      if (!Digits(s, at + 1, 2, sec)) return std::nullopt;
      at += 3;
      if (at < s.size() && (s[at] == '.' || s[at] == ',')) {
        ++at;
        // Each digit is worth a tenth of the one before: "5" adds 5 * 1,000,000 ticks, half a
        // second. After seven digits the scale is 1, and further digits are read over without
        // effect.
        int64_t scale = kTicksPerSecond;
        size_t digits = 0;
        for (; at < s.size() && s[at] >= '0' && s[at] <= '9'; ++at, ++digits)
          if (scale > 1) fraction += (s[at] - '0') * (scale /= 10);
        if (digits == 0) return std::nullopt;
      }
    }
    if (h > 23 || mi > 59 || sec > 59) return std::nullopt;
  }
  DateTimeKind kind = DateTimeKind::Unspecified;
  int offset = 0;
  if (at < s.size()) {
    if (s[at] == 'Z' && at + 1 == s.size()) {
      kind = DateTimeKind::Utc;
    } else if (s[at] == '+' || s[at] == '-') {
      int oh, om;
      // Tells "+01:30" from "+0130". Either way the offset must end the text, and "-01:30" is
      // stored as -90.
      const bool colon = at + 3 < s.size() && s[at + 3] == ':';
      if (!Digits(s, at + 1, 2, oh) || !Digits(s, at + (colon ? 4 : 3), 2, om) ||
          at + (colon ? 6 : 5) != s.size() || oh > 14 || om > 59)
        return std::nullopt;
      kind = DateTimeKind::Local;
      offset = (s[at] == '-' ? -1 : 1) * (oh * 60 + om);
    } else {
      return std::nullopt;
    }
  }
  DateTime t = FromCalendar(y, mo, d, h, mi, sec, kind, offset);
  t.wallTicks += fraction;
  return t;
}

}  // namespace sf
