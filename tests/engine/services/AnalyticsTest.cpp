/*
 * Logs events into a fresh data directory and reads them back, checking both the parsed events and
 * the raw text of the log. The log holds one JSON object per line, so a damaged line costs only
 * itself. Some tests put raw bytes between two LogEvent calls to stand for a crash or a foreign
 * line. Failures must come back as false with a message, with no event written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/DateTime.h"
#include "engine/services/Analytics.h"
#include "tests/support/TempDataDir.h"

namespace sf::test {
namespace {

class AnalyticsTest : public TempDataDirTest {
protected:
  // Reads in binary so that line ends are seen as they stand. A file that cannot be opened gives
  // an empty string.
  std::string FileText() const {
    std::ifstream in(dir / Analytics::fileName, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Adds the bytes as given, with no line end, and creates the file when there is none. That lets
  // a test leave a half-written last line.
  void Append(std::string_view raw) const {
    std::ofstream out(dir / Analytics::fileName, std::ios::binary | std::ios::app);
    out << raw;
  }
};

TEST_F(AnalyticsTest, EventsReadBackInOrderWithTypedParameters) {
  ASSERT_TRUE(Analytics::LogEvent("first", {}));
  // The count lies beyond 32 bits, so it comes back right only if the whole 64-bit integer is
  // kept, and as an integer rather than a double.
  ASSERT_TRUE(Analytics::LogEvent("ad_impression_rocket", {{"ad_platform", std::string("local")},
                                                           {"count", int64_t{-9'000'000'000}},
                                                           {"value", 0.25}}));
  const std::vector<AnalyticsEvent> events = Analytics::ReadEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "first");
  EXPECT_TRUE(events[0].parameters.empty());
  EXPECT_EQ(events[1].name, "ad_impression_rocket");
  EXPECT_EQ(events[1].parameters, (std::vector<AnalyticsParameter>{{"ad_platform", std::string("local")},
                                                                    {"count", int64_t{-9'000'000'000}},
                                                                    {"value", 0.25}}));
  // Each event is its own line, stamped with a readable date-time.
  const std::string text = FileText();
  // Two events give exactly two line ends: each event closes its own line and has no break inside
  // it.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  for (const AnalyticsEvent& e : events) EXPECT_TRUE(DateTime::ParseIso(e.time).has_value()) << e.time;
}

TEST_F(AnalyticsTest, DoublesJsonCannotHoldSurviveTheRoundTrip) {
  // JSON numbers have no infinity or NaN, yet all three must come back as doubles, with the sign
  // of the infinity kept.
  ASSERT_TRUE(Analytics::LogEvent("odd", {{"a", HUGE_VAL}, {"b", -HUGE_VAL}, {"c", std::nan("")}}));
  const std::vector<AnalyticsEvent> events = Analytics::ReadEvents();
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(events[0].parameters.size(), 3u);
  EXPECT_EQ(std::get<double>(events[0].parameters[0].value), HUGE_VAL);
  EXPECT_EQ(std::get<double>(events[0].parameters[1].value), -HUGE_VAL);
  // NaN is unequal even to itself, so EXPECT_EQ could not be used here.
  EXPECT_TRUE(std::isnan(std::get<double>(events[0].parameters[2].value)));
}

TEST_F(AnalyticsTest, RefusedEventsWriteNothing) {
  struct Case {
    const char* label;
    std::string name;
    std::vector<AnalyticsParameter> parameters;
  };
  // The byte ff occurs nowhere in UTF-8, and c3 opens a two-byte character whose second byte is
  // absent. One bad text stands in the name, the other in a parameter's value.
  const Case cases[] = {
      {"empty name", "", {}},
      {"name not UTF-8", "bad\xff", {}},
      {"text not UTF-8", "ok", {{"Param0", std::string("\xc3")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string error;
    EXPECT_FALSE(Analytics::LogEvent(c.name, c.parameters, &error));
    EXPECT_FALSE(error.empty());
  }
  // Either no file or an empty one will do; the existence check comes first.
  EXPECT_FALSE(std::filesystem::exists(dir / Analytics::fileName) && !FileText().empty());
}

TEST_F(AnalyticsTest, ACutOffLineIsSkippedAndTheNextEventStartsAFreshLine) {
  ASSERT_TRUE(Analytics::LogEvent("before", {}));
  Append(R"({"time":"2026-01-01T00:00:00Z","name":"cut)");  // a crash mid-write
  ASSERT_TRUE(Analytics::LogEvent("after", {}));
  EXPECT_EQ(Analytics::ReadEventNames(), (std::vector<std::string>{"before", "after"}));
  // The cut text ends without a line end, so LogEvent has to add one before its own object.
  // Otherwise "after" would be joined to the broken line and be skipped with it.
  EXPECT_NE(FileText().find("\"cut\n{\"time\":"), std::string::npos) << FileText();
}

TEST_F(AnalyticsTest, LinesThatAreNotEventsAreSkipped) {
  // In order: no JSON, an array, an object without a time, an event whose parameter has no value,
  // and an empty line. One bad parameter drops its whole event.
  Append("not json\n[1,2]\n{\"name\":\"no time\"}\n"
         "{\"time\":\"t\",\"name\":\"bad param\",\"params\":[{\"name\":\"p\"}]}\n\n");
  ASSERT_TRUE(Analytics::LogEvent("kept", {}));
  EXPECT_EQ(Analytics::ReadEventNames(), (std::vector<std::string>{"kept"}));
}

TEST_F(AnalyticsTest, NoFileReadsAsNoEvents) { EXPECT_TRUE(Analytics::ReadEvents().empty()); }

TEST_F(AnalyticsTest, AnUnwritableDirectoryIsReportedNotThrown) {
  std::filesystem::create_directory(dir / "blocked");
  // A directory under the log's name makes opening it for writing fail whatever rights the user
  // has.
  std::filesystem::create_directory(dir / "blocked" / Analytics::fileName);  // a directory in the way
  DataDir::Set(dir / "blocked");
  std::string error;
  EXPECT_FALSE(Analytics::LogEvent("x", {}, &error));
  EXPECT_NE(error.find("analytics.jsonl"), std::string::npos) << error;
}

}  // namespace
}  // namespace sf::test
