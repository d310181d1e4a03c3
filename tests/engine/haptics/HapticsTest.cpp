#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/SdlHaptics.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

class HapticsTest : public EngineTest {
protected:
};

TEST_F(HapticsTest, SilentBackendRecordsEveryRequestWithWhetherItWasSupported) {
  SilentHaptics& silent = Haptics::UseSilent();
  EXPECT_TRUE(Haptics::IsSupported());
  Haptics::PlayConstant(0.05f, 0.0f, 0.05f);
  RunUntil(1.0);
  silent.isSupported = false;
  EXPECT_FALSE(Haptics::IsSupported());
  Haptics::Vibrate();

  // An assertion, because the lines below index both entries and a shorter list would be read past
  // its end.
  ASSERT_EQ(silent.events().size(), 2u);
  const auto& tap = silent.events()[0];
  EXPECT_EQ(tap.kind, SilentHaptics::EventKind::Constant);
  EXPECT_FLOAT_EQ(tap.amplitude, 0.05f);
  EXPECT_FLOAT_EQ(tap.frequency, 0.0f);
  EXPECT_FLOAT_EQ(tap.seconds, 0.05f);
  EXPECT_TRUE(tap.wasSupported);
  EXPECT_DOUBLE_EQ(tap.time, 0.0);
  const auto& buzz = silent.events()[1];
  EXPECT_EQ(buzz.kind, SilentHaptics::EventKind::Vibrate);
  EXPECT_FALSE(buzz.wasSupported);
  // Entries carry the game time of the request: 0 for this one, made before RunUntil, and about 1
  // for the next.
  EXPECT_NEAR(buzz.time, 1.0, 1e-9);
}

TEST_F(HapticsTest, MotorStrengthStartsWhereAMotorCanBeFelt) {
  struct Case {
    float amplitude, strength;
  };
  // Above zero the strength is 0.25 + 0.75 * amplitude: 0.05 gives 0.2875 and 0.5 gives 0.625.
  // Zero and below stay at 0 without the 0.25 base, and amplitudes over 1 are held at 1.
  const Case cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.05f, 0.2875f}, {0.5f, 0.625f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SdlHaptics::MotorStrength(c.amplitude), c.strength) << c.amplitude;
}

TEST_F(HapticsTest, WithoutAGamepadTheDeviceBackendIsUnsupportedAndDoesNothing) {
  std::string error;
  if (!Haptics::UseDevice(&error)) GTEST_SKIP() << "no SDL game controller support here: " << error;
  // Test machines have no gamepad; a developer's may, and then it buzzes briefly.
  if (Haptics::IsSupported()) GTEST_SKIP() << "a gamepad is connected";
  Haptics::PlayConstant(0.05f, 0.0f, 0.05f);
  Haptics::Vibrate();
  EXPECT_FALSE(Haptics::IsSupported());
}

}  // namespace
}  // namespace sf::test
