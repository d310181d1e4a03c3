/*
 * Starts tweens through the Tween functions, steps the engine by exact frame counts and checks the
 * values, callbacks and handle state that result. Most tests hang their tweens on the fixture's
 * item and count finished ones through CountCompletion, so a completion that is missing or comes
 * twice shows as a wrong number. Frame counts carry the meaning: stopping one frame before an end
 * and then stepping one more pins down the frame on which it happens. Several tests also ask the
 * TweenManager for its active count, to see that ended tweens are dropped and not just silent.
 */
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

// Frames of 1/60 s: a quarter second is 15 frames, a second 60.
class TweenTest : public EngineTest {
protected:
  GameObject* item = GameObject::Create("item");
  int completions = 0;
  // The returned function holds a pointer to the fixture, so it can be handed to several tweens in
  // one test and they add to the same counter.
  std::function<void()> CountCompletion() {
    return [this] { ++completions; };
  }
};

// For values part way through a tween, where rounding is expected. End values are mostly compared
// with EXPECT_EQ instead, since a tween must land on its target exactly.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, ScaleEndsExactlyOnTheFrameItsTimeIsUpAndCompletesOnce) {
  TweenHandle h = Tween::Scale(item->transform(), {2.0f, 3.0f, 1.0f}, 0.25f).OnComplete(CountCompletion());
  EXPECT_TRUE(h.isActive());
  Frames(6);  // 0.1 s: 40 % of the way, linear by default
  // From the starting scale of 1, y has gone 0.4 of the way to 3: 1 + 0.4 * 2 = 1.8. The z target
  // equals its start, so z stays at 1.
  ExpectVec(item->transform()->localScale(), {1.4f, 1.8f, 1.0f});
  // 14 frames in total, about 0.233 s, still short of 0.25 s; the fifteenth frame below must be
  // the one that completes.
  Frames(8);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(h.isActive());
  Frames(1);
  EXPECT_EQ(completions, 1);
  // Exact equality: the last step has to write the target itself, not a sum of steps that comes
  // close to it.
  EXPECT_EQ(item->transform()->localScale(), glm::vec3(2.0f, 3.0f, 1.0f));
  EXPECT_FALSE(h.isActive());
  // A finished tween that stayed in the manager could complete again here or keep the active count
  // above zero.
  Frames(30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(engine.System<TweenManager>().activeCount(), 0u);
}

TEST_F(TweenTest, EachTransformTweenIsHalfWayAtHalfTimeAndLandsOnItsTarget) {
  // Start and read are functions so that one loop can drive targets given as vectors, euler angles
  // or a quaternion, and read them back in the matching space.
  struct Case {
    const char* name;
    std::function<TweenHandle(Transform*)> start;  // over 1 s, from the object's setup
    std::function<glm::vec3(Transform*)> read;
    glm::vec3 half;
    glm::vec3 end;
  };
  // The half values are midpoints from the setup in the loop. Scale z goes 1 to 0, so 0.5; Move
  // starts at the parent's world x of 10 and heads for 4, so 7.
  const Case cases[] = {
      {"Scale", [](Transform* t) { return Tween::Scale(t, {3.0f, 1.0f, 0.0f}, 1.0f); },
       [](Transform* t) { return t->localScale(); }, {2.0f, 1.0f, 0.5f}, {3.0f, 1.0f, 0.0f}},
      {"LocalMove", [](Transform* t) { return Tween::LocalMove(t, {4.0f, 0.0f, -2.0f}, 1.0f); },
       [](Transform* t) { return t->localPosition(); }, {2.0f, 0.0f, -1.0f}, {4.0f, 0.0f, -2.0f}},
      // Under a parent at (10, 0, 0): world space, so the local end is (-6, 0, 0).
      {"Move", [](Transform* t) { return Tween::Move(t, {4.0f, 0.0f, 0.0f}, 1.0f); },
       [](Transform* t) { return t->position(); }, {7.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}},
      {"LocalRotate euler", [](Transform* t) { return Tween::LocalRotate(t, glm::vec3{0.0f, 90.0f, 0.0f}, 1.0f); },
       [](Transform* t) { return t->localEulerAngles(); }, {0.0f, 45.0f, 0.0f}, {0.0f, 90.0f, 0.0f}},
      {"LocalRotate quat",
       [](Transform* t) { return Tween::LocalRotate(t, glm::quat(glm::radians(glm::vec3{60.0f, 0.0f, 0.0f})), 1.0f); },
       [](Transform* t) { return t->localEulerAngles(); }, {30.0f, 0.0f, 0.0f}, {60.0f, 0.0f, 0.0f}},
      // The parent is turned 0 degrees, so world and local agree; the parent's offset
      // is what Rotate must not confuse with local space.
      {"Rotate", [](Transform* t) { return Tween::Rotate(t, glm::vec3{0.0f, 0.0f, 40.0f}, 1.0f); },
       [](Transform* t) { return t->eulerAngles(); }, {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 40.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh pair for each case, so no case starts from the pose an earlier one left behind.
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
    GameObject* child = GameObject::Create("child", parent);
    c.start(child->transform());
    Frames(30);
    // The tolerance is looser than the default because some cases read angles in degrees, where
    // rounding weighs more than in small positions.
    ExpectVec(c.read(child->transform()), c.half, 1e-3f);
    Frames(30);
    ExpectVec(c.read(child->transform()), c.end, 1e-3f);
    EXPECT_FALSE(Tween::IsTweening(child));
  }
}

// From 10 to 350 degrees is 20 degrees backwards or 340 forwards. Half of the short way is 0, half
// of the long way is 180.
TEST_F(TweenTest, RotationTurnsTheShortestWay) {
  item->transform()->SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
  Tween::LocalRotate(item->transform(), glm::vec3{0.0f, 350.0f, 0.0f}, 1.0f);
  Frames(30);  // through 0, not the long way through 180
  // glm::angle gives the whole turn in radians, so this is near 0 at no rotation and would be
  // about 3.14 on the long way round.
  EXPECT_NEAR(glm::angle(item->transform()->localRotation()), 0.0f, 1e-3f);
}

TEST_F(TweenTest, EaseShapesTheTweenAndOutBackOvershootsItsTarget) {
  Tween::LocalMove(item->transform(), {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::InSine);
  GameObject* panel = GameObject::Create("panel");
  // Starting from zero with a target of one makes the scale equal to the eased fraction, so a
  // value above 1 at half time is the overshoot itself.
  panel->transform()->SetLocalScale(glm::vec3(0.0f));
  Tween::Scale(panel->transform(), glm::vec3(1.0f), 1.0f).SetEase(Ease::OutBack);
  Frames(30);
  // The move runs from 0 to 1 as well, so x can be compared with the ease function directly.
  EXPECT_NEAR(item->transform()->localPosition().x, EaseValue(Ease::InSine, 0.5f), 1e-4f);
  EXPECT_GT(panel->transform()->localScale().x, 1.0f);
  Frames(30);
  EXPECT_EQ(panel->transform()->localScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, ACancelledTweenNeverCallsItsCompletion) {
  struct Case {
    const char* name;
    std::function<void(TweenHandle&)> cancel;
  };
  const Case cases[] = {
      {"handle", [](TweenHandle& h) { h.Kill(); }},
      {"object", [this](TweenHandle&) { EXPECT_EQ(Tween::KillAll(item), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases run on the same item and counter, so the state is reset before each.
    completions = 0;
    item->transform()->SetLocalPosition(glm::vec3(0.0f));
    std::vector<float> seen;
    // The update callback writes to a vector local to this loop pass, so the tween has to be dead
    // before the pass ends.
    TweenHandle h = Tween::Value(item, 0.0f, 1.0f, 0.25f, [&](float v) { seen.push_back(v); })
                        .SetEase(Ease::InSine)
                        .OnComplete(CountCompletion());
    Frames(6);
    // One update per frame. This asserts rather than expects because back() below needs a vector
    // that is not empty.
    ASSERT_EQ(seen.size(), 6u);
    c.cancel(h);
    EXPECT_FALSE(h.isActive());
    Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(seen.size(), 6u) << "a killed tween stays where it was";
    // A kill that jumped to the end would have pushed 1.0 as the last value.
    EXPECT_LT(seen.back(), 1.0f);
  }
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
  TweenHandle h = Tween::LocalMove(item->transform(), {8.0f, 0.0f, 0.0f}, 1.0f).OnComplete(CountCompletion());
  Frames(6);
  h.Kill(true);
  EXPECT_EQ(item->transform()->localPosition(), glm::vec3(8.0f, 0.0f, 0.0f));
  EXPECT_EQ(completions, 1);
  // Both calls find the tween already over, so neither may run the completion a second time.
  h.Kill(true);
  Tween::KillAll(item, true);
  Frames(60);
  EXPECT_EQ(completions, 1);

  // Completed before it ever played (still in its delay): the end value all the same.
  GameObject* other = GameObject::Create("other");
  Tween::Scale(other->transform(), glm::vec3(0.5f), 1.0f).SetDelay(2.0f).OnComplete(CountCompletion());
  Frames(6);
  EXPECT_EQ(Tween::KillAll(other, true), 1);
  EXPECT_EQ(other->transform()->localScale(), glm::vec3(0.5f));
  // One completion from the first tween and one from this one.
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsTimeAndCanBeCancelled) {
  int fired = 0;
  TweenHandle call = Tween::DelayedCall(nullptr, 1.0f, [&] { ++fired; });
  // Adds 100 rather than 1, so a cancelled call that still ran could not be mistaken for the other
  // one.
  TweenHandle cancelled = Tween::DelayedCall(item, 0.5f, [&] { fired += 100; });
  // 29 frames are about 0.483 s, one frame before the cancelled call would have been due.
  Frames(29);
  cancelled.Kill();
  // 59 frames in total, one short of the full second.
  Frames(30);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(call.isActive());
  Frames(1);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(call.isActive());
  call.Kill(true);  // too late: it already ran
  Frames(120);
  EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenTheTweenBegins) {
  Tween::LocalMove(item->transform(), {10.0f, 0.0f, 0.0f}, 1.0f).SetDelay(0.5f);
  Frames(15);
  EXPECT_EQ(item->transform()->localPosition(), glm::vec3(0.0f));
  item->transform()->SetLocalPosition({4.0f, 0.0f, 0.0f});  // moved by someone during the delay
  Frames(15 + 30);  // delay over, then half of the play
  // The play runs from 4 to 10, so half way is 7. A start value taken when the tween was created
  // would give 5 here.
  EXPECT_NEAR(item->transform()->localPosition().x, 7.0f, 1e-3f);
  Frames(30);
  EXPECT_EQ(item->transform()->localPosition().x, 10.0f);
}

TEST_F(TweenTest, KillAllStopsOnlyWhatThatObjectOwns) {
  GameObject* child = GameObject::Create("child", item);
  GameObject* other = GameObject::Create("other");
  // Each completion adds its own power of ten, so the final sum tells exactly which tweens
  // finished.
  int fired = 0;
  Tween::Scale(item->transform(), glm::vec3(2.0f), 1.0f).OnComplete([&] { fired += 1; });
  Tween::Value(item, 0.0f, 1.0f, 1.0f, nullptr).OnComplete([&] { fired += 10; });
  Tween::DelayedCall(item, 1.0f, [&] { fired += 100; });
  Tween::Scale(child->transform(), glm::vec3(2.0f), 1.0f).OnComplete([&] { fired += 1000; });
  Tween::Scale(other->transform(), glm::vec3(2.0f), 1.0f).OnComplete([&] { fired += 10000; });
  Frames(10);
  // The scale, the value tween and the delayed call belong to item. The child's tween does not
  // count, although the child sits under item.
  EXPECT_EQ(Tween::KillAll(item), 3);
  EXPECT_FALSE(Tween::IsTweening(item));
  EXPECT_TRUE(Tween::IsTweening(child));
  EXPECT_EQ(Tween::KillAll(nullptr), 0);
  // 70 frames in total, past the one second of the two tweens left: 1000 + 10000.
  Frames(60);
  EXPECT_EQ(fired, 11000);
}

TEST_F(TweenTest, ATweenWhoseObjectIsDestroyedMidFlightDiesSilently) {
  int updates = 0;
  TweenHandle move = Tween::LocalMove(item->transform(), {5.0f, 0.0f, 0.0f}, 0.5f).OnComplete(CountCompletion());
  TweenHandle value = Tween::Value(item, 0.0f, 1.0f, 0.5f, [&](float) { ++updates; }).OnComplete(CountCompletion());
  // Due at 12 frames, so it is still waiting when the object goes. It shares the counter, so a
  // late call would show in completions too.
  TweenHandle call = Tween::DelayedCall(item, 0.2f, CountCompletion());
  Frames(6);
  Destroy(item);  // freed at the end of this frame; until then it tweens on
  Frames(1);
  // Six updates before Destroy and one more in the frame at whose end the object is freed.
  EXPECT_EQ(updates, 7);
  EXPECT_FALSE(move.isActive());
  EXPECT_FALSE(value.isActive());
  EXPECT_FALSE(call.isActive());
  Frames(60);
  EXPECT_EQ(updates, 7);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(engine.System<TweenManager>().activeCount(), 0u);
  move.Kill(true);  // a handle on a dead object's tween does nothing
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, TweensKeepPlayingOnInactiveObjects) {
  item->SetActive(false);
  Tween::Scale(item->transform(), glm::vec3(3.0f), 0.5f).OnComplete(CountCompletion());
  Frames(30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(item->transform()->localScale(), glm::vec3(3.0f));
}

TEST_F(TweenTest, ATweenStartedFromACallbackPlaysFromTheNextFrame) {
  std::vector<long long> framesOfSteps;
  // Records the number of the frame in which a step ran; the inner delayed call records it
  // negated, so the two kinds can be told apart in one list.
  auto record = [&](float) { framesOfSteps.push_back(Time::frameCount); };
  // Started outside the tween pass (as from an Update): plays in this frame's pass.
  Tween::DelayedCall(item, 0.0f, [&] {
    Tween::Value(item, 0.0f, 1.0f, 1.0f / 30.0f, record);
    Tween::DelayedCall(item, 0.0f, [&] { framesOfSteps.push_back(-Time::frameCount); });
  });
  Frames(1);
  EXPECT_TRUE(framesOfSteps.empty());
  EXPECT_TRUE(Tween::IsTweening(item));
  Frames(3);
  // The outer call fires in frame 1 and what it starts waits for frame 2. The value tween lasts
  // two frames, giving 2 and 3, and the zero-delay call gives -2. Frame 4 adds nothing.
  EXPECT_EQ(framesOfSteps, (std::vector<long long>{2, -2, 3}));
}

TEST_F(TweenTest, CallbacksMayKillTheRunningTweenOrOthersSafely) {
  GameObject* other = GameObject::Create("other");
  int otherUpdates = 0;
  int updates = 0;
  // Declared before the tween is started because the callback captures it by reference; it is
  // assigned before a frame can run that callback.
  TweenHandle self;
  self = Tween::Value(item, 0.0f, 1.0f, 1.0f, [&](float) {
           if (++updates == 3) {
             self.Kill();          // the running tween itself
             Tween::KillAll(other);  // one later in this very pass: it does not step again
           }
         }).OnComplete(CountCompletion());
  Tween::Value(other, 0.0f, 1.0f, 1.0f, [&](float) { ++otherUpdates; }).OnComplete(CountCompletion());
  Frames(60);
  EXPECT_EQ(updates, 3);
  // The item's tween was started first and steps first, so in frame 3 it kills the other before
  // that one's turn: two updates, not three.
  EXPECT_EQ(otherUpdates, 2);
  EXPECT_EQ(completions, 0);

  // Completing the running tween from its own update: end value once, completion once.
  std::vector<float> seen;
  TweenHandle h;
  h = Tween::Value(item, 0.0f, 10.0f, 1.0f, [&](float v) {
        seen.push_back(v);
        // The test is for exactly 2, so the call that delivers the end value, the third, does not
        // kill again from inside itself.
        if (seen.size() == 2) Tween::KillAll(item, true);
      }).OnComplete(CountCompletion());
  Frames(60);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.back(), 10.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ACompletionMayRestartATweenOnTheSameObject) {
  // As a flight that lands and at once starts the next one on the same item.
  int landings = 0;
  // Refers to itself by reference so that the completion can start the next flight. The targets
  // are x = 1, 2 and 3, from the landings so far.
  std::function<void()> fly = [&] {
    Tween::LocalMove(item->transform(), {static_cast<float>(landings + 1), 0.0f, 0.0f}, 0.25f)
        .OnComplete([&] {
          ++landings;
          // Has to come before fly(), or it would kill the flight just started.
          Tween::KillAll(item);  // the landed flight is already over: kills nothing
          if (landings < 3) fly();
        });
  };
  fly();
  Frames(15);
  EXPECT_EQ(landings, 1);
  EXPECT_TRUE(Tween::IsTweening(item));
  // The flights play in frames 1 to 15, 16 to 30 and 31 to 45, so the 46th frame is one to spare.
  Frames(15 * 2 + 1);  // each restart waits for the next frame to begin playing
  EXPECT_EQ(landings, 3);
  EXPECT_EQ(item->transform()->localPosition().x, 3.0f);
}

TEST_F(TweenTest, YoyoLoopsPulseAndEndWhereTheyBegan) {
  // Each direction counts as one loop and the duration is that of a single play, so the whole
  // pulse takes 1 s: up in 30 frames, back in 30.
  Tween::Scale(item->transform(), glm::vec3(1.3f), 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete(CountCompletion());
  Frames(30);
  EXPECT_NEAR(item->transform()->localScale().x, 1.3f, 1e-4f);
  Frames(15);
  EXPECT_NEAR(item->transform()->localScale().x, 1.15f, 1e-4f);
  EXPECT_EQ(completions, 0);
  Frames(15);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(item->transform()->localScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, EndlessLoopsPlayUntilKilled) {
  GameObject* spinner = GameObject::Create("spinner");
  Tween::LocalMove(item->transform(), {1.0f, 0.0f, 0.0f}, 0.5f).SetLoops(-1, LoopType::Restart);
  TweenHandle pulse =
      Tween::Scale(spinner->transform(), glm::vec3(2.0f), 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete(CountCompletion());
  // 10.25 s is 20 whole plays of 0.5 s and half of another. After an even number of plays the yoyo
  // runs forward again, so both stand at their midpoints.
  Frames(60 * 10 + 15);  // 10.25 s: a quarter into a forward play of each
  EXPECT_NEAR(item->transform()->localPosition().x, 0.5f, 1e-3f);
  EXPECT_NEAR(spinner->transform()->localScale().x, 1.5f, 1e-3f);
  // 10.75 s is 21 plays and a half, so the pulse is half way back and reads 1.5 again.
  Frames(30);  // 10.75 s: the pulse is on its way back
  EXPECT_NEAR(spinner->transform()->localScale().x, 1.5f, 1e-3f);
  EXPECT_TRUE(pulse.isActive());
  pulse.Kill(true);  // ends the play it is in: back at the start
  EXPECT_EQ(spinner->transform()->localScale(), glm::vec3(1.0f));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AZeroLengthTweenLandsOnTheNextAdvance) {
  // Outside the range 2 to 5, so it shows that starting the tween does not call the update at
  // once.
  float last = -1.0f;
  Tween::Value(nullptr, 2.0f, 5.0f, 0.0f, [&](float v) { last = v; }).OnComplete(CountCompletion());
  EXPECT_EQ(last, -1.0f);
  Frames(1);
  EXPECT_EQ(last, 5.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StartingWithoutATargetGivesAnEmptyHandle) {
  // The null target gives a handle with no tween behind it, and the chained setters have to accept
  // that. The completion is dropped with it, as the zero count below shows.
  TweenHandle h = Tween::Scale(nullptr, glm::vec3(2.0f), 1.0f).SetEase(Ease::OutBack).OnComplete(CountCompletion());
  EXPECT_FALSE(h.isActive());
  h.Kill(true);
  TweenHandle empty;
  empty.SetDelay(1.0f).Kill(true);
  EXPECT_FALSE(empty.isActive());
  Frames(60);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(engine.System<TweenManager>().activeCount(), 0u);
}

}  // namespace
}  // namespace sf::test
