/*
 * Pins the order in which a state controller ends, starts and updates its states. Two logging
 * states append a line to one shared vector from their callbacks, so a test drives the controller
 * and then compares the whole history at once. The fixture gives both states the controller before
 * a transition, because a state that redirects from StartState calls back into it. The bare base
 * classes are checked on their own, without the log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/characters/PlayerAIStateController.h"
#include "game/characters/PlayerStateAbs.h"

namespace sf::test {
namespace {

// A state that writes down what happens to it, and can ask for a transition on start.
class LoggingState : public PlayerStateAbs {
public:
  LoggingState(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
  std::string name;
  std::vector<std::string>& log;
  StateFsm* nextOnStart = nullptr;

  void StartState() override {
    PlayerStateAbs::StartState();
    log.push_back("start " + name);
    if (nextOnStart) {
      // The request is cleared before it is used, so a later restart of this state does not
      // redirect again. The nested transition runs to its end before "started" is logged.
      StateFsm* next = nextOnStart;
      nextOnStart = nullptr;
      playerStateController->TransitionToState(next);
    }
    log.push_back("started " + name);
  }
  void EndState() override { log.push_back("end " + name); }
  void UpdateState() override { log.push_back("update " + name); }
  void FixUpdateState() override { log.push_back("fixed " + name); }
};

class StateMachineTest : public ::testing::Test {
protected:
  std::vector<std::string> log;
  PlayerAIStateController controller;
  LoggingState a{"a", log};
  LoggingState b{"b", log};

  void SetUp() override {
    controller.Init(static_cast<PlayerAIController*>(nullptr));
    a.Init(&controller);
    b.Init(&controller);
  }
};

TEST_F(StateMachineTest, StatesKnowTheirControllerAndNothingIsCurrentAtFirst) {
  EXPECT_TRUE(controller.isInit);
  EXPECT_TRUE(a.isInit);
  EXPECT_EQ(a.playerStateController, &controller);
  EXPECT_EQ(controller.currentState, nullptr);
  // With no current state both updates must do nothing; the empty log shows that neither a nor b
  // was reached.
  controller.UpdateState();
  controller.FixUpdateState();
  EXPECT_TRUE(log.empty());
}

TEST_F(StateMachineTest, ATransitionEndsTheCurrentStateThenStartsTheNextWhichIsAlreadyCurrent) {
  controller.TransitionToState(&a);
  controller.UpdateState();
  controller.FixUpdateState();
  controller.TransitionToState(&b);
  controller.TransitionToState(&b);  // the same state again: ended and restarted
  controller.TransitionToState(controller.remainState);  // "stay": ignored
  EXPECT_EQ(controller.currentState, &b);
  EXPECT_TRUE(b.isStartState);
  const std::vector<std::string> expected = {"start a", "started a", "update a", "fixed a",
                                             "end a",   "start b",   "started b", "end b",
                                             "start b", "started b"};
  EXPECT_EQ(log, expected);
}

TEST_F(StateMachineTest, ATransitionAskedForInsideStartStateEndsThatStateWithinTheSameCall) {
  a.nextOnStart = &b;
  controller.TransitionToState(&a);
  EXPECT_EQ(controller.currentState, &b);
  // "started a" comes last: a's StartState is still on the stack while the nested transition logs
  // "end a", "start b" and "started b", and it writes its own closing line after that.
  const std::vector<std::string> expected = {"start a", "end a", "start b", "started b", "started a"};
  EXPECT_EQ(log, expected);
}

TEST(StateFsmTest, TheBaseStatesAndControllerDoNothing) {
  StateFsm state;
  StateControllerFsm controller;
  controller.Init();
  controller.UpdateState();
  controller.TransitionToState(&state);
  EXPECT_EQ(controller.currentState, &state);
  EXPECT_FALSE(state.isStartState);  // the bare state's StartState does nothing
  EXPECT_FALSE(controller.isInit);
}

}  // namespace
}  // namespace sf::test
