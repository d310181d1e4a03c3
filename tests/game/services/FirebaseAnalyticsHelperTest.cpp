/*
 * Checks how a list of mixed values turns into an analytics event, and that an event which cannot
 * be sent vanishes without an error. Each test calls LogEvent and then reads back what the service
 * recorded through Analytics::ReadEvents.
 */
#include <gtest/gtest.h>

#include "engine/services/Analytics.h"
#include "tests/support/TempDataDir.h"
#include "game/services/FirebaseAnalyticsHelper.h"

namespace sf::test {
namespace {

using Params = std::vector<AnalyticsParameter>;

class FirebaseAnalyticsHelperTest : public TempDataDirTest {};

TEST_F(FirebaseAnalyticsHelperTest, ValuesBecomeNumberedParametersWholeNumbersStayWhole) {
  // A parameter's number is its position in the list. Both integer widths arrive as int64_t, while
  // the double 2.5 arrives as the text "2.5".
  FirebaseAnalyticsHelper::LogEvent("X", {5, int64_t{7}, std::string("abc"), 2.5, -1});
  const std::vector<AnalyticsEvent> events = Analytics::ReadEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "X");
  EXPECT_EQ(events[0].parameters, (Params{{"Param0", int64_t{5}},
                                          {"Param1", int64_t{7}},
                                          {"Param2", std::string("abc")},
                                          {"Param3", std::string("2.5")},
                                          {"Param4", int64_t{-1}}}));
}

TEST_F(FirebaseAnalyticsHelperTest, NoValuesLogsTheEventWithoutParameters) {
  FirebaseAnalyticsHelper::LogEvent("Map0_build3");
  const std::vector<AnalyticsEvent> events = Analytics::ReadEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Map0_build3");
  EXPECT_TRUE(events[0].parameters.empty());
}

TEST_F(FirebaseAnalyticsHelperTest, FailuresAreSwallowedAndLogNothing) {
  // An absent value drops the whole event; the named-float form is ignored by design;
  // an event the service refuses does not reach the caller either.
  FirebaseAnalyticsHelper::LogEvent("withAbsent", {1, std::monostate{}, 2});
  FirebaseAnalyticsHelper::LogEvent("named", "value", 1.5f);
  // The service refuses an event without a name, and also the next one, because the byte 0xFF
  // cannot occur in valid UTF-8.
  FirebaseAnalyticsHelper::LogEvent("", {});
  FirebaseAnalyticsHelper::LogEvent("text", {std::string("\xff")});
  // One check covers all four calls, since any of them getting through would leave an event here.
  EXPECT_TRUE(Analytics::ReadEvents().empty());
}

}  // namespace
}  // namespace sf::test
