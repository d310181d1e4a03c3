/*
 * Checks that a date and time survives the trip to ISO text and back, with its fraction and its
 * offset from UTC. The kind decides the ending: none when unspecified, Z for UTC, and a signed
 * offset for local time. Differences are taken between instants and not between clock readings.
 * The current time comes from the installed clock, so a test can fix it.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

namespace sf::test {
namespace {

TEST(DateTimeTest, WritesIsoTextWithTrimmedFractionAndOffset) {
  // Without a kind the value is unspecified, so no offset is written, and a fraction of zero is
  // left out too.
  const DateTime never = DateTime::FromCalendar(2020, 7, 7);
  EXPECT_EQ(never.ToIsoString(), "2020-07-07T00:00:00");

  DateTime local = DateTime::FromCalendar(2026, 12, 22, 22, 33, 48, DateTimeKind::Local, 60).AddSeconds(0.12);
  EXPECT_EQ(local.ToIsoString(), "2026-12-22T22:33:48.12+01:00");
  // The offset is given in minutes, here -450. The sign applies to the whole of it, so it is
  // written as -07:30.
  DateTime west = DateTime::FromCalendar(2026, 3, 5, 8, 0, 0, DateTimeKind::Local, -(7 * 60 + 30));
  EXPECT_EQ(west.ToIsoString(), "2026-03-05T08:00:00-07:30");
  EXPECT_EQ(DateTime::FromCalendar(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToIsoString(), "2026-01-01T00:00:00Z");
}

TEST(DateTimeTest, ParsesWhatItWritesAndCommonForms) {
  // The fraction, the colon in the offset and even the time of day may be absent. Impossible dates
  // and hours are refused and not carried over into the next month or day, and text after a
  // complete value is refused as well.
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"2020-07-07T00:00:00", true},          {"2026-12-22T22:33:48.1234567+01:00", true},
      {"2026-12-22T22:33:48.5Z", true},       {"2026-12-22T22:33:48+0530", true},
      {"2026-12-22", true},                   {"2026-02-30T00:00:00", false},
      {"2026-12-22T25:00:00", false},         {"yesterday", false},
      {"2026-12-22T22:33:48+01:00junk", false}, {"", false},
  };
  for (const Case& c : cases) {
    auto parsed = DateTime::ParseIso(c.text);
    EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
  }
  // Seven digits are steps of 100 nanoseconds, and all of them must come back unchanged.
  auto t = DateTime::ParseIso("2026-12-22T22:33:48.1234567+01:00");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->ToIsoString(), "2026-12-22T22:33:48.1234567+01:00");
  EXPECT_EQ(t->Day(), 22);
  EXPECT_EQ(t->offsetMinutes(), 60);
  EXPECT_EQ(DateTime::ParseIso("2020-07-07T00:00:00")->kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeTest, DifferencesCompareInstantsAcrossOffsets) {
  DateTime paris = DateTime::FromCalendar(2026, 6, 1, 12, 0, 0, DateTimeKind::Local, 120);
  DateTime london = DateTime::FromCalendar(2026, 6, 1, 11, 10, 0, DateTimeKind::Local, 60);
  // In UTC these are 10:00 and 10:10, ten minutes apart, although the later instant has the
  // earlier clock reading.
  EXPECT_DOUBLE_EQ(london.SecondsSince(paris), 600.0);
}

TEST(DateTimeTest, NowFollowsTheInstalledClock) {
  WallTime w;
  w.utc = std::chrono::sys_days(std::chrono::year{2026} / 3 / 5) + std::chrono::hours(23) + std::chrono::minutes(30);
  w.utcOffset = std::chrono::minutes(60);
  Clock::Install(std::make_shared<FixedClock>(w));
  DateTime now = DateTime::Now();
  // The fixed clock is taken out as soon as it has been read, so it cannot reach later tests.
  Clock::Install(nullptr);
  EXPECT_EQ(now.ToIsoString(), "2026-03-06T00:30:00+01:00");  // local midnight has passed
  EXPECT_EQ(now.Day(), 6);
}

}  // namespace
}  // namespace sf::test
