#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "game/services/VibrationController.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

using Kind = SilentHaptics::EventKind;

class VibrationControllerTest : public EngineTest {
protected:
  SilentHaptics* haptics = nullptr;
  VibrationController* vibration = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    haptics = &Haptics::UseSilent();
    vibration = GameObject::Create("VibrationController")->AddComponent<VibrationController>();
  }

  std::vector<double> PulseTimes() const {
    // Keeps only the pulses of a repeat; a single tap is recorded as a Constant event and is left
    // out.
    std::vector<double> times;
    for (const auto& e : haptics->events())
      if (e.kind == Kind::Vibrate) times.push_back(e.time);
    return times;
  }
};

TEST_F(VibrationControllerTest, OneTapIsAShortConstantHapticOnlyWhereSupported) {
  vibration->VibrateOne();
  ASSERT_EQ(haptics->events().size(), 1u);
  const auto& tap = haptics->events()[0];
  EXPECT_EQ(tap.kind, Kind::Constant);
  EXPECT_FLOAT_EQ(tap.amplitude, 0.05f);
  EXPECT_FLOAT_EQ(tap.frequency, 0.0f);
  EXPECT_FLOAT_EQ(tap.seconds, 0.05f);

  haptics->isSupported = false;
  vibration->VibrateOne();
  // Still the one event of the first tap: the unsupported device added none.
  EXPECT_EQ(haptics->events().size(), 1u);
}

TEST_F(VibrationControllerTest, RepeatWaitsThenPulsesEveryTurnUntilTheDurationIsUsed) {
  // Arguments are duration, delay and gap. The delay does not use up the duration: 1.0 / 0.25
  // gives four pulses, the first at 0.5 s and the last at 1.25 s.
  vibration->StartVibrate(1.0f, 0.5f, 0.25f);
  RunUntil(3.0);
  const std::vector<double> times = PulseTimes();
  ASSERT_EQ(times.size(), 4u);
  const double expected[] = {0.5, 0.75, 1.0, 1.25};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(times[i], expected[i], 0.02) << i;
  EXPECT_LE(vibration->countdown, 0.0f);
}

TEST_F(VibrationControllerTest, StoppingOrRestartingEndsTheRunningRepeat) {
  vibration->StartVibrate(10.0f, 0.0f, 0.5f);
  // Pulses fall at 0 and 0.5 s; stopping at 0.9 s comes before the third, due at 1.0 s.
  RunUntil(0.9);
  vibration->StopVibrate();
  RunUntil(3.0);
  EXPECT_EQ(PulseTimes().size(), 2u);

  haptics->ClearEvents();
  vibration->StartVibrate(10.0f, 0.0f, 0.5f);
  // A duration of 0.4 s is used up within the first gap of 0.5 s, so one pulse remains. Had the
  // first repeat survived, it would have pulsed on until 6 s.
  vibration->StartVibrate(0.4f, 0.0f, 0.5f);  // replaces the long one
  RunUntil(6.0);
  EXPECT_EQ(PulseTimes().size(), 1u);
}

TEST_F(VibrationControllerTest, ARepeatWithoutAGapPulsesOnceInsteadOfForever) {
  // Gaps of zero would never use up the duration, so the repeat has to end after its first pulse.
  vibration->StartVibrate(1.0f, 0.0f, 0.0f);
  RunUntil(2.0);
  EXPECT_EQ(PulseTimes().size(), 1u);
}

TEST_F(VibrationControllerTest, ASecondControllerRemovesItself) {
  Ref<GameObject> other = GameObject::Create("Other");
  other->AddComponent<VibrationController>();
  Frames();
  EXPECT_FALSE(other);
  EXPECT_EQ(VibrationController::Live(), vibration);
}

}  // namespace
}  // namespace sf::test
