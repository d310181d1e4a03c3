// The connectivity check against a real HTTP server on 127.0.0.1: up, down, back up, and
// switched off while down.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/net/WebRequests.h"
#include "game/core/ScreenHooks.h"
#include "game/services/PingManager.h"
#include "tests/support/GameDataFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace sf::test {
namespace {

class PingManagerTest : public GameDataTest {
protected:
  LocalHttpServer server{30};
  std::vector<bool> shield;  // every show (true) and hide (false), in order
  HookConnection shieldHook;
  GameData* data = nullptr;
  PingManager* ping = nullptr;

  void SetUp() override {
    GameDataTest::SetUp();
    ASSERT_TRUE(server.Start());
    server.Route("/ping", LocalHttpServer::Answer::Ok("pong", "text/plain"));
    shieldHook = ScreenHooks::waitingShield.Connect([this](bool isOn) { shield.push_back(isOn); });
    PingManager::pingUrl = server.Url("/ping");
    data = LoadedGameData();
    ping = GameObject::Create("PingManager")->AddComponent<PingManager>();
  }

  // Plays game time until a check starts, then lets its request end (wall time, bounded)
  // and the check see it on the next frame.
  void NextCheck() {
    const double until = Time::time + 60;
    while (!ping->isChecking() && Time::time < until) Frames();
    ASSERT_TRUE(ping->isChecking());
    WebRequests& web = engine.System<WebRequests>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (web.inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
      web.Step(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frames();
    ASSERT_FALSE(ping->isChecking());
  }
};

TEST_F(PingManagerTest, ShieldGoesUpWhileTheServerIsDownAndDownWhenItIsBack) {
  data->SetOpenNetwork(true);
  const double start = Time::time;
  NextCheck();  // up
  EXPECT_NEAR(Time::time - start, 10, 0.1);  // the first check comes ten seconds in
  EXPECT_FALSE(ping->isConnectFalse);
  EXPECT_TRUE(shield.empty());
  EXPECT_EQ(server.requestCount(), 1);

  server.Stop();  // down
  double before = Time::time;
  NextCheck();
  EXPECT_NEAR(Time::time - before, 10, 0.1);
  EXPECT_TRUE(ping->isConnectFalse);
  EXPECT_EQ(shield, std::vector<bool>{true});
  before = Time::time;
  NextCheck();  // still down: a second later
  EXPECT_NEAR(Time::time - before, 1, 0.1);
  EXPECT_TRUE(ping->isConnectFalse);

  ASSERT_TRUE(server.Start());  // back up, on the same port
  bool isToldOfSuccess = false;
  ping->CheckPing([&] { isToldOfSuccess = true; });
  NextCheck();
  EXPECT_TRUE(isToldOfSuccess);
  EXPECT_FALSE(ping->isConnectFalse);
  EXPECT_EQ(shield.back(), false);
  before = Time::time;
  NextCheck();  // connected again: ten seconds apart
  EXPECT_NEAR(Time::time - before, 10, 0.1);
  EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(PingManagerTest, AnHttpErrorCountsAsDisconnected) {
  server.Route("/ping", LocalHttpServer::Answer::Status(503, "down for maintenance"));
  data->SetOpenNetwork(true);
  NextCheck();
  EXPECT_TRUE(ping->isConnectFalse);
  EXPECT_EQ(shield, std::vector<bool>{true});
}

TEST_F(PingManagerTest, SwitchedOffWhileDownTheShieldGoesAndNoCheckRunsAnyMore) {
  data->SetOpenNetwork(true);
  server.Stop();
  NextCheck();
  ASSERT_TRUE(ping->isConnectFalse);
  ASSERT_EQ(shield, std::vector<bool>{true});
  // A check in flight when it is switched off is dropped too.
  ping->CheckPing();
  ASSERT_TRUE(ping->isChecking());

  data->SetOpenNetwork(false);
  Frames();
  EXPECT_FALSE(ping->isConnectFalse);
  EXPECT_FALSE(ping->isChecking());
  EXPECT_EQ(shield, (std::vector<bool>{true, false}));
  EXPECT_EQ(engine.System<WebRequests>().inFlight(), 0u);
  ASSERT_TRUE(server.Start());
  RunUntil(Time::time + 30);
  EXPECT_EQ(server.requestCount(), 0);
  EXPECT_EQ(shield.size(), 2u);

  // Switched on again it starts afresh, connected: the first check ten seconds on.
  data->SetOpenNetwork(true);
  const double before = Time::time;
  NextCheck();
  EXPECT_NEAR(Time::time - before, 10, 0.1);
  EXPECT_FALSE(ping->isConnectFalse);
}

TEST_F(PingManagerTest, NoRequestIsEverSentWhileSwitchedOffOrWithoutAnAddress) {
  RunUntil(60);  // switched off (the profile's default)
  data->SetOpenNetwork(true);
  ping->defaultUrl.clear();  // no address set
  RunUntil(120);
  EXPECT_EQ(server.requestCount(), 0);
  EXPECT_FALSE(ping->isChecking());
  EXPECT_TRUE(shield.empty());
}

}  // namespace
}  // namespace sf::test
