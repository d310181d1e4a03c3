/*
 * Checks the easing curves as plain functions from time to progress. One test walks the table of
 * names, so a curve added there is checked at both ends without further work, while shapes are
 * compared with values worked out by formula. The last test covers the way from a name in a JSON
 * template to a curve.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/FieldReader.h"
#include "engine/tween/Ease.h"

namespace sf::test {
namespace {

// Looks the name up for failure messages; a value outside the table gives "?" instead of failing.
std::string NameOf(Ease ease) {
  for (const auto& [member, name] : EnumNames<Ease>::table)
    if (member == ease) return std::string(name);
  return "?";
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideTime) {
  int index = 0;
  for (const auto& [ease, name] : EnumNames<Ease>::table) {
    SCOPED_TRACE(std::string(name));
    // Files name curves by member; the table must stay in value order for that.
    EXPECT_EQ(static_cast<int>(ease), index++);
    EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f);
    // Time is held to 0 and 1 before the curve is applied, so even the Back curves, which leave
    // that range on their way, rest exactly at their ends.
    EXPECT_NEAR(EaseValue(ease, -0.5f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(ease, 1.5f), 1.0f, 1e-6f);
  }
}

TEST(Ease, CurvesHaveTheirShapeBetweenTheEnds) {
  const float pi = std::numbers::pi_v<float>;
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // For example, InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at 0.75 it mirrors that as 1 - 0.125
  // = 0.875. OutBounce at 0.5 is in its second arc: 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625.
  // InExpo there is 2^-5.
  const Case cases[] = {
      {Ease::Unset, 0.3f, 0.3f},  // no curve chosen plays as Linear
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(pi / 4.0f)},  // the item flights' curve
      {Ease::InSine, 0.25f, 1.0f - std::cos(pi / 8.0f)},
      {Ease::OutSine, 0.5f, std::sin(pi / 4.0f)},
      {Ease::InOutSine, 0.25f, (1.0f - std::cos(pi / 4.0f)) / 2.0f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
      {Ease::OutBack, 0.5f, 1.0f - 2.70158f * 0.125f + 1.70158f * 0.25f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 1.0f / 32.0f},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.ease) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, BackCurvesOvershootByATenth) {
  // 1.70158 is the constant that makes the Back curves swing 10 % past their ends.
  float lowest = 1.0f;
  float highest = 0.0f;
  // Steps of 0.001 are fine enough to meet the turning point. InBack is lowest near t = 0.42, at
  // about -0.1, and OutBack mirrors it near 0.58, at about 1.1.
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    lowest = std::min(lowest, EaseValue(Ease::InBack, t));
    highest = std::max(highest, EaseValue(Ease::OutBack, t));
  }
  EXPECT_NEAR(lowest, -0.1f, 1e-3f);
  EXPECT_NEAR(highest, 1.1f, 1e-3f);
}

TEST(Ease, SineAndQuadCurvesRiseSteadily) {
  // The Back curves could not be in this list, since they turn round on the way.
  for (Ease ease : {Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad}) {
    SCOPED_TRACE(NameOf(ease));
    float previous = 0.0f;
    for (int i = 1; i <= 100; ++i) {
      const float v = EaseValue(ease, static_cast<float>(i) / 100.0f);
      // Strictly greater, so a flat stretch fails as well as a dip.
      EXPECT_GT(v, previous);
      previous = v;
    }
  }
}

TEST(Ease, AValueThatIsNoMemberPlaysAsLinear) {
  EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(999), 0.4f), 0.4f);
}

TEST(Ease, ScreenTemplatesNameTheirCurvesByMember) {
  std::vector<PendingReference> pending;
  FieldReader reader(pending, nullptr, "templates/Popup.json", "Popup", "AnimationPopupUI.openEase");
  // Starts on a curve other than the one read, so the check proves that the value was written.
  Ease ease = Ease::Linear;
  ReadValue(nlohmann::json("OutBack"), ease, reader);
  EXPECT_EQ(ease, Ease::OutBack);
  ReadValue(nlohmann::json("Unset"), ease, reader);
  EXPECT_EQ(ease, Ease::Unset);
  // Names must match in case too. A misspelt one throws and does not quietly leave the curve as it
  // was.
  EXPECT_ANY_THROW(ReadValue(nlohmann::json("outback"), ease, reader));
}

}  // namespace
}  // namespace sf::test
