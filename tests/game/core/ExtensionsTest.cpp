#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/Extensions.h"
#include "game/core/Yielder.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

std::vector<std::string> extensionJournal;

class Owner : public Component {
public:
  SF_COMPONENT(Owner)
  std::function<void()> onUpdate;
  void Update() override {
    extensionJournal.push_back("Update@" + std::to_string(Time::frameCount));
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override { extensionJournal.push_back("LateUpdate@" + std::to_string(Time::frameCount)); }
};

class ExtensionsTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    extensionJournal.clear();
  }
  Owner* MakeOwner() { return GameObject::Create("owner")->AddComponent<Owner>(); }
};

TEST_F(ExtensionsTest, DelayedActionRunsOnceAfterItsDelay) {
  Owner* owner = MakeOwner();
  int runs = 0;
  EXPECT_TRUE(Extensions::StartDelayAction(owner, 0.5f, [&] { ++runs; }));
  RunUntil(0.45);
  EXPECT_EQ(runs, 0);
  RunUntil(0.55);
  EXPECT_EQ(runs, 1);
  RunUntil(2.0);
  EXPECT_EQ(runs, 1);
}

TEST_F(ExtensionsTest, OwnerGoneBeforeTheDelayCancelsTheActionSilently) {
  struct Case {
    const char* what;
    std::function<void(Owner*)> cancel;
  };
  const Case cases[] = {
      {"object deactivated", [](Owner* o) { o->gameObject()->SetActive(false); }},
      {"object deactivated and back", [](Owner* o) { o->gameObject()->SetActive(false); o->gameObject()->SetActive(true); }},
      {"component destroyed", [](Owner* o) { Destroy(o); }},
      {"object destroyed", [](Owner* o) { Destroy(o->gameObject()); }},
  };
  for (const auto& c : cases) {
    Owner* owner = MakeOwner();
    int runs = 0;
    // Time runs on from case to case, so both targets are counted from here: cancel at 0.2 s,
    // check well past the 0.5 s delay.
    const double start = Time::time;
    Extensions::StartDelayAction(owner, 0.5f, [&] { ++runs; });
    RunUntil(start + 0.2);
    c.cancel(owner);
    RunUntil(start + 1.5);
    EXPECT_EQ(runs, 0) << c.what;
  }
}

TEST_F(ExtensionsTest, EndOfFrameActionRunsAfterLateUpdateOfTheSameFrame) {
  Owner* owner = MakeOwner();
  owner->onUpdate = [owner] {
    Extensions::StartActionEndOfFrame(owner, [] { extensionJournal.push_back("action@" + std::to_string(Time::frameCount)); });
  };
  Frames(2);
  EXPECT_EQ(extensionJournal, (std::vector<std::string>{"Update@1", "LateUpdate@1", "action@1", "Update@2", "LateUpdate@2"}));
}

TEST_F(ExtensionsTest, OwnerThatCannotRunRoutinesStartsNothing) {
  Owner* owner = MakeOwner();
  owner->gameObject()->SetActive(false);
  int runs = 0;
  EXPECT_FALSE(Extensions::StartDelayAction(owner, 0.1f, [&] { ++runs; }));
  EXPECT_FALSE(Extensions::StartActionEndOfFrame(owner, [&] { ++runs; }));
  EXPECT_FALSE(Extensions::StartDelayAction(nullptr, 0.1f, [&] { ++runs; }));
  // The owner becomes able to run routines again, which shows that refused actions were not queued
  // for later.
  owner->gameObject()->SetActive(true);
  Frames(20);
  EXPECT_EQ(runs, 0);
}

TEST(YielderTest, OneWaitPerExactDelay) {
  const WaitSeconds& one = Yielder::Get(1.0f);
  EXPECT_EQ(&Yielder::Get(1.0f), &one);
  EXPECT_NE(&Yielder::Get(1.01f), &one);
  EXPECT_DOUBLE_EQ(one.seconds, 1.0);
  EXPECT_DOUBLE_EQ(Yielder::Get(0.5f).seconds, 0.5);
  EXPECT_EQ(&Yielder::Get(-0.0f), &Yielder::Get(0.0f));  // equal as floats
}

}  // namespace
}  // namespace sf::test
