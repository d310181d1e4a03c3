#include <string>

#include "engine/core/Engine.h"
#include "game/core/Singleton.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

// Counts its own wake and start calls, so a test can see which of them has run by a given frame.
class Ledger : public Singleton<Ledger> {
public:
  SF_COMPONENT(Ledger)
  int awakes = 0;
  int starts = 0;
  void Awake() override { ++awakes; }
  void Start() override { ++starts; }
};

class Board : public Singleton<Board> {
public:
  SF_COMPONENT(Board)
};

// A service reached through its base's singleton, as the ad controller is.
class AdsBase : public Singleton<AdsBase> {
public:
  SF_COMPONENT(AdsBase)
};
class LocalAds : public AdsBase {
public:
  SF_COMPONENT(LocalAds)
};

// A controller the game finds but never makes; the first of its kind stays.
class Mixer : public LiveInstance<Mixer> {
public:
  SF_COMPONENT(Mixer)
  void Awake() override { KeepFirst(); }
};

size_t CountNamed(const Engine& e, const std::string& name) {
  size_t n = 0;
  for (GameObject* g : e.objects())
    if (g && g->name == name) ++n;
  return n;
}

using SingletonTest = EngineTest;

TEST_F(SingletonTest, MakesExactlyOneObjectNamedAfterTheType) {
  EXPECT_FALSE(Ledger::Exists());
  Ledger* first = Ledger::Instance();
  EXPECT_EQ(Ledger::Instance(), first);
  EXPECT_TRUE(Ledger::Exists());
  EXPECT_EQ(first->gameObject()->name, "Ledger");
  EXPECT_EQ(CountNamed(engine, "Ledger"), 1u);
  EXPECT_EQ(first->awakes, 1);  // woke at once
  EXPECT_EQ(first->starts, 0);
  Frames();
  EXPECT_EQ(first->starts, 1);  // started on the next frame
  EXPECT_FALSE(Board::Exists());  // one reference per concrete type
}

TEST_F(SingletonTest, FindsTheOneInTheSceneBeforeMakingOne) {
  auto* placed = GameObject::Create("Boot")->AddComponent<Ledger>();
  EXPECT_EQ(Ledger::Instance(), placed);
  // A made one would be called Ledger, so a count of zero shows the one on Boot was taken.
  EXPECT_EQ(CountNamed(engine, "Ledger"), 0u);

  auto* derived = GameObject::Create("Ads")->AddComponent<LocalAds>();
  EXPECT_EQ(AdsBase::Instance(), derived);
}

TEST_F(SingletonTest, InactiveOneIsNotFoundAndDestroyedOneIsReplaced) {
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<Ledger>();
  hidden->SetActive(false);
  Ledger* made = Ledger::Instance();
  EXPECT_NE(made->gameObject(), hidden);

  Destroy(made->gameObject());
  // The destroyed object is gone after this frame, and the next request makes a new one while the
  // inactive one on Hidden is still passed over.
  Frames();
  EXPECT_FALSE(Ledger::Exists());
  Ledger* again = Ledger::Instance();
  EXPECT_TRUE(Ledger::Exists());
  EXPECT_EQ(again->gameObject()->name, "Ledger");
  EXPECT_EQ(CountNamed(engine, "Ledger"), 1u);
}

TEST_F(SingletonTest, LiveFindsWithoutMakingAndRemembersWhatItFound) {
  EXPECT_EQ(Ledger::Live(), nullptr);
  EXPECT_EQ(Mixer::Live(), nullptr);
  EXPECT_EQ(CountNamed(engine, "Ledger"), 0u);  // asking made nothing
  EXPECT_EQ(CountNamed(engine, "Mixer"), 0u);

  auto* placed = GameObject::Create("Boot")->AddComponent<Ledger>();
  EXPECT_FALSE(Ledger::Exists());
  EXPECT_EQ(Ledger::Live(), placed);
  EXPECT_TRUE(Ledger::Exists());
  EXPECT_EQ(Ledger::Instance(), placed);

  Destroy(placed->gameObject());
  Frames();
  EXPECT_EQ(Ledger::Live(), nullptr);
}

TEST_F(SingletonTest, KeepFirstDestroysTheSecondOneThatWakes) {
  auto* first = GameObject::Create("Sounds")->AddComponent<Mixer>();
  GameObject* second = GameObject::Create("Sounds again");
  second->AddComponent<Mixer>();
  Frames();
  EXPECT_EQ(Mixer::Live(), first);
  EXPECT_EQ(CountNamed(engine, "Sounds again"), 0u);

  // Once the first is gone the next one to wake takes its place.
  Destroy(first->gameObject());
  Frames();
  auto* next = GameObject::Create("Sounds later")->AddComponent<Mixer>();
  EXPECT_EQ(Mixer::Live(), next);
}

}  // namespace
}  // namespace sf::test
