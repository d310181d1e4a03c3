/*
 * Checks coroutines that run as routines owned by a component: when they resume, and what ends
 * them. Each test makes its own Engine, starts a routine through a Host or its slot, then steps
 * frames by hand. The routines leave their traces in the host's log or in a flag of the test.
 * Where a routine should have ended, the engine's routine count must be back at zero, which shows
 * that it was released and not merely left waiting.
 */
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

struct Host : Component {
  SF_COMPONENT(Host)
  std::vector<std::string> log;
  RoutineHandle slot;
};

// Stamps each stage with the frame number, so the log shows on which frame a wait ended as well as
// the order of the stages.
Routine Steps(Host* h) {
  h->log.push_back("begin@" + std::to_string(Time::frameCount));
  co_await NextFrame();
  h->log.push_back("next@" + std::to_string(Time::frameCount));
  co_await WaitSeconds(0.5);
  h->log.push_back("half@" + std::to_string(Time::frameCount));
  // Resumes later in the same frame, which is why the test expects both "half" and "end" at frame
  // 32.
  co_await EndOfFrame();
  h->log.push_back("end@" + std::to_string(Time::frameCount));
}

using Lines = std::vector<std::string>;

TEST(RoutineTest, RunsAtOnceThenResumesOnItsWaits) {
  Engine engine;
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  engine.Frame(1.0 / 60);
  // The body runs up to its first wait inside this call, so "begin" is logged before another frame
  // has run.
  h->StartRoutine(Steps(h));  // started outside a frame's update: frame 1 is done
  EXPECT_EQ(h->log, (Lines{"begin@1"}));
  for (int i = 0; i < 40; ++i) engine.Frame(1.0 / 60);
  // next frame is 2; half a second later (30 frames of 1/60 s) is frame 32.
  EXPECT_EQ(h->log, (Lines{"begin@1", "next@2", "half@32", "end@32"}));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST(RoutineTest, WaitUntilAndNestedRoutines) {
  Engine engine;
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  bool open = false;
  // State comes in as parameters because a coroutine copies these into its own frame, whereas
  // captures stay in the lambda object. That matters for outer, which captures inner: both lambdas
  // must outlive the running routine, and here they last until the test ends.
  auto inner = [](Host* host, bool* gate) -> Routine {
    co_await WaitUntil([gate] { return *gate; });
    host->log.push_back("inner");
  };
  auto outer = [&inner](Host* host, bool* gate) -> Routine {
    co_await inner(host, gate);
    host->log.push_back("outer");
  };
  h->StartRoutine(outer(h, &open));
  engine.RunFrames(5);
  EXPECT_TRUE(h->log.empty());
  open = true;
  // One frame is enough for both lines: the gate opens, inner finishes, and outer goes on without
  // waiting for another frame.
  engine.RunFrames(1);
  EXPECT_EQ(h->log, (Lines{"inner", "outer"}));
}

TEST(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsSilently) {
  Engine engine;
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  auto* other = GameObject::Create("other")->AddComponent<Host>();
  bool ran = false, otherRan = false;
  auto later = [](bool* flag) -> Routine {
    co_await WaitSeconds(0.5);
    *flag = true;
  };
  RoutineHandle a = h->StartRoutine(later(&ran));
  other->StartRoutine(later(&otherRan));
  while (Time::time < 0.2) engine.Frame(1.0 / 60);
  // At about 0.2 s both half-second waits are still pending. Deactivation stops the routine at
  // once, so the handle reads as not running before a frame passes.
  h->gameObject()->SetActive(false);
  EXPECT_FALSE(a.isRunning());
  Destroy(other->gameObject());
  while (Time::time < 1.0) engine.Frame(1.0 / 60);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(otherRan);
  // About 0.3 s of the wait was left when it was stopped. Running on to 1.5 s gives it time to
  // finish if it had only been paused.
  h->gameObject()->SetActive(true);  // reactivation does not bring it back
  while (Time::time < 1.5) engine.Frame(1.0 / 60);
  EXPECT_FALSE(ran);
}

TEST(RoutineTest, InactiveObjectRefusesToStartARoutine) {
  Engine engine;
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  h->gameObject()->SetActive(false);
  bool ran = false;
  // Has no wait, so an accepted routine would have set the flag before StartRoutine returned. The
  // false flag also shows that merely calling the lambda does not run its body.
  auto now = [](bool* flag) -> Routine {
    *flag = true;
    co_return;
  };
  RoutineHandle r = h->StartRoutine(now(&ran));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(r.isRunning());
}

TEST(RoutineTest, RefillingASlotStopsTheRoutineItHeld) {
  Engine engine;
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  // The tag is taken by value because the routine lives on after the caller's temporary string is
  // gone; a reference would dangle at the first resume.
  auto tick = [](Host* host, std::string tag) -> Routine {
    for (;;) {
      co_await NextFrame();
      host->log.push_back(tag);
    }
  };
  h->slot.Start(h, tick(h, "first"));
  engine.RunFrames(2);
  // If the first routine were still running, its tag would keep appearing between the "second"
  // lines.
  h->slot.Start(h, tick(h, "second"));
  engine.RunFrames(2);
  EXPECT_EQ(h->log, (Lines{"first", "first", "second", "second"}));
  h->slot.Stop();
  engine.RunFrames(2);
  EXPECT_EQ(h->log.size(), 4u);
}

TEST(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsCleanly) {
  Engine engine;
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  auto self = [](Host* host) -> Routine {
    co_await NextFrame();
    // Stops the routine from within its own step. The step cannot be cut off halfway, so the line
    // below still runs, and the routine is dropped at its next wait.
    host->gameObject()->SetActive(false);
    host->log.push_back("after deactivate");  // runs on to the next wait
    co_await NextFrame();
    host->log.push_back("never");
  };
  h->StartRoutine(self(h));
  engine.RunFrames(3);
  EXPECT_EQ(h->log, (Lines{"after deactivate"}));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST(RoutineTest, AnErrorInsideARoutineStopsOnlyThatRoutine) {
  Engine engine;
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  auto failing = []() -> Routine {
    // The wait moves the throw into a later frame, so it arises inside RunFrames and not in
    // StartRoutine. RunFrames must hold it back from its caller.
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  h->StartRoutine(failing());
  EXPECT_NO_THROW(engine.RunFrames(3));
  EXPECT_EQ(engine.routines().count(), 0u);
}

}  // namespace
}  // namespace sf::test

namespace sf::test {
namespace {

TEST(RoutineTest, RoutineThatDestroysItsOwnSceneEndsSafely) {
  Engine engine;
  SceneId first = engine.BeginScene("First");
  auto* h = GameObject::Create("host")->AddComponent<Host>();
  // Takes the engine and the scene id rather than the host, so nothing this body uses is freed
  // with the scene.
  auto leave = [](Engine* e, SceneId scene) -> Routine {
    co_await NextFrame();
    e->BeginScene("Second");
    e->DestroySceneNow(scene);  // frees the routine's own owner mid-step
  };
  h->StartRoutine(leave(&engine, first));
  engine.RunFrames(3);
  EXPECT_EQ(engine.routines().count(), 0u);
}

}  // namespace
}  // namespace sf::test
