#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Hook.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

Hook<int(int)> doubler;  // a process-wide seam, as the game's are

// Keeps the hook connected for as long as it lives.
struct DoublerOwner : Component {
  SF_COMPONENT(DoublerOwner)
  HookConnection connection;
  int calls = 0;
  void Awake() override {
    connection = doubler.Connect([this](int x) {
      ++calls;
      return 2 * x;
    });
  }
};

using HookTest = EngineTest;

TEST_F(HookTest, AHookIsEmptyOnceTheComponentThatConnectedItIsGone) {
  EXPECT_FALSE(doubler.isConnected());
  EXPECT_EQ(doubler(4), 0);  // an empty hook does nothing
  auto* owner = GameObject::Create("owner")->AddComponent<DoublerOwner>();
  EXPECT_EQ(doubler(4), 8);
  Destroy(owner->gameObject());
  EXPECT_EQ(doubler(5), 10);  // it lives on until the end of the frame
  Frames();
  EXPECT_FALSE(doubler.isConnected());
  EXPECT_EQ(doubler(5), 0);
}

TEST(Hook, AHookLeftConnectedWhenItsEngineEndsIsEmptyWithoutAnyReset) {
  {
    Engine engine;
    GameObject::Create("owner")->AddComponent<DoublerOwner>();
    EXPECT_TRUE(doubler.isConnected());
  }  // the engine's end takes the owner, and its connection, with it
  EXPECT_FALSE(doubler.isConnected());
  Engine next;
  EXPECT_EQ(doubler(3), 0);
}

TEST(Hook, ConnectingAgainReplacesAndTheOlderConnectionOwnsNothing) {
  Hook<void()> hook;
  std::vector<std::string> heard;
  HookConnection first = hook.Connect([&] { heard.push_back("first"); });
  HookConnection second = hook.Connect([&] { heard.push_back("second"); });
  hook();
  first.Disconnect();  // no longer its function: the hook keeps the second
  hook();
  HookConnection moved = std::move(second);
  EXPECT_FALSE(second.isConnected());
  hook();
  moved = HookConnection();  // the owner lets go
  hook();
  EXPECT_EQ(heard, (std::vector<std::string>{"second", "second", "second"}));
  EXPECT_FALSE(hook.isConnected());
}

TEST(Hook, AFunctionMayDisconnectItselfWhileItRuns) {
  Hook<void()> hook;
  int calls = 0;
  HookConnection connection;
  connection = hook.Connect([&] {
    ++calls;
    connection.Disconnect();
  });
  hook();
  hook();
  EXPECT_EQ(calls, 1);
}

TEST(Hook, AConnectionThatOutlivesItsHookLetsGoQuietly) {
  HookConnection connection;
  {
    Hook<void()> hook;
    connection = hook.Connect([] {});
  }
  connection.Disconnect();
  EXPECT_FALSE(connection.isConnected());
}

}  // namespace
}  // namespace sf::test
