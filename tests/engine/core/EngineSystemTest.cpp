#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

using Lines = std::vector<std::string>;
Lines journal;  // what ran, in order, during one frame

// A system that writes its slot's name into the journal at every step.
template <SystemSlot S>
struct ProbeSystem : EngineSystem {
  static constexpr SystemSlot kSlot = S;
  // Each slot makes a separate type from the template, so each has its own label. The fixture
  // fills it in; tests without the fixture leave the question mark.
  static inline const char* label = "?";
  // Optional. The destructor writes through it, so the flag has to outlive the engine that holds
  // the system.
  bool* isGone = nullptr;
  ~ProbeSystem() override {
    if (isGone) *isGone = true;
  }
  // to_string writes six decimals, which is why the expected lines read "0.020000".
  void Step(float seconds) override { journal.push_back(std::string(label) + " " + std::to_string(seconds)); }
};
using PhysicsProbe = ProbeSystem<SystemSlot::Physics>;
using NavigationProbe = ProbeSystem<SystemSlot::Navigation>;
using TweensProbe = ProbeSystem<SystemSlot::Tweens>;
using UiProbe = ProbeSystem<SystemSlot::Ui>;
using AudioProbe = ProbeSystem<SystemSlot::Audio>;

struct FrameRecorder : Component {
  SF_COMPONENT(FrameRecorder)
  void FixedUpdate() override { journal.push_back("FixedUpdate"); }
  void Update() override { journal.push_back("Update"); }
  void LateUpdate() override { journal.push_back("LateUpdate"); }
};

// Never finishes. It writes first and then waits, so it leaves one line for every frame it is
// resumed in.
Routine EveryFrame() {
  for (;;) {
    journal.push_back("routine");
    co_await NextFrame();
  }
}

class EngineSystemTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    PhysicsProbe::label = "physics";
    NavigationProbe::label = "navigation";
    TweensProbe::label = "tweens";
    UiProbe::label = "ui";
    AudioProbe::label = "audio";
    journal.clear();
  }
};

TEST_F(EngineSystemTest, SystemsStepInTheirPlacesOfTheFrameWhateverOrderTheyWereMadeIn) {
  engine.frameSeconds = 0.04;  // two fixed steps a frame
  engine.System<AudioProbe>();  // made last-slot first: the order is the slots'
  engine.System<UiProbe>();
  engine.System<TweensProbe>();
  engine.System<NavigationProbe>();
  engine.System<PhysicsProbe>();
  // The connection is kept in a variable because letting go of it would disconnect the hook.
  HookConnection render = engine.onRender.Connect([] { journal.push_back("render"); });
  auto* recorder = GameObject::Create("recorder")->AddComponent<FrameRecorder>();
  Frames();  // Start comes first; the routine starts below, outside a frame
  recorder->StartRoutine(EveryFrame());
  // Drops what the first frame and the start of the routine wrote, so the journal holds exactly
  // one ordinary frame.
  journal.clear();
  Frames();
  // Physics follows each FixedUpdate and receives the fixed step of 0.02, so it appears twice. The
  // other systems run once and receive the whole frame of 0.04.
  EXPECT_EQ(journal, (Lines{"FixedUpdate", "physics 0.020000", "FixedUpdate", "physics 0.020000", "Update",
                            "navigation 0.040000", "routine", "tweens 0.040000", "LateUpdate", "ui 0.040000",
                            "audio 0.040000", "render"}));
}

// Reaches its engine's system while it goes.
struct SystemUser : Component {
  SF_COMPONENT(SystemUser)
  bool* sawSystem = nullptr;
  // Uses FindSystem because System would create a missing one and hide the very thing being
  // checked. The pointer must be set before the object goes.
  void OnDestroy() override { *sawSystem = Engine::Current().FindSystem<UiProbe>() != nullptr; }
};

// Claims the same slot as UiProbe but is a different type.
struct OtherUi : EngineSystem {
  static constexpr SystemSlot kSlot = SystemSlot::Ui;
};

TEST(EngineSystems, ASystemIsMadeOnceOnFirstUseAndGoesWithItsEngineAfterEveryObject) {
  // Declared outside the block because both flags are written while the engine is being destroyed.
  bool isGone = false, sawSystem = false;
  {
    Engine engine;
    EXPECT_EQ(engine.FindSystem<UiProbe>(), nullptr);
    UiProbe& made = engine.System<UiProbe>();
    made.isGone = &isGone;
    EXPECT_EQ(&engine.System<UiProbe>(), &made);
    EXPECT_EQ(engine.FindSystem<UiProbe>(), &made);
    GameObject::Create("user")->AddComponent<SystemUser>()->sawSystem = &sawSystem;
  }
  EXPECT_TRUE(sawSystem);  // the objects went first, while the system was there
  EXPECT_TRUE(isGone);
}

TEST(EngineSystems, TwoSystemsNamingOneSlotAreRefused) {
  Engine engine;
  engine.System<UiProbe>();
  // The lookup goes by type as well as slot: a slot held by another system gives nullptr, not a
  // pointer of the wrong type.
  EXPECT_EQ(engine.FindSystem<OtherUi>(), nullptr);
  EXPECT_THROW(engine.System<OtherUi>(), std::logic_error);
}

}  // namespace
}  // namespace sf::test
