#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ui/TutorialController.h"
#include "game/ui/TutorialDrag.h"
#include "game/ui/TutorialPointer.h"
#include "tests/support/TempDataDir.h"

namespace sf::test {
namespace {

// A tutorial as a map lays it out: six pointers, three check locations, three pickups
// and the drag hint, all authored inactive but the checks' stand-ins.
class TutorialTest : public TempDataDirTest {
protected:
  Engine engine;
  GameObject* root = nullptr;
  TutorialController* tutorial = nullptr;
  std::vector<GameObject*> turns, checks, moneys;
  GameObject* drag = nullptr;
  GameObject* dragTarget = nullptr;
  GameObject* stranger = nullptr;
  Ref<GameObject> rootRef, dragRef;  // read empty once the objects are gone
  std::vector<Ref<GameObject>> turnRefs;

  // Makes the scene with the stored entries given (nullptr: absent) and runs its first frame.
  void Start(const int* storedIndex, const char* storedMoney) {
    if (storedIndex) PlayerPrefs::SetInt(TutorialController::KEY_INDEX, *storedIndex);
    if (storedMoney) PlayerPrefs::SetString(TutorialController::KEY_MONEY, storedMoney);
    auto made = [this](const std::string& name, bool active) {
      GameObject* go = engine.CreateObject(name, nullptr, false);
      if (active) go->SetActive(true);
      return go;
    };
    for (int i = 0; i < 6; ++i) turns.push_back(made("Turn" + std::to_string(i), false));
    for (int i = 0; i < 3; ++i) checks.push_back(made("Check" + std::to_string(i), true));
    for (int i = 0; i < 3; ++i) moneys.push_back(made("Money" + std::to_string(i), false));
    stranger = made("Stranger", false);
    dragTarget = made("DragTarget", false);
    drag = made("Drag", false);
    drag->AddComponent<TutorialDrag>()->goTarget = dragTarget;
    root = engine.CreateObject("Tutorial", nullptr, false);
    tutorial = root->AddComponent<TutorialController>();
    for (GameObject* g : turns) tutorial->goTurns.emplace_back(g);
    for (GameObject* g : checks) tutorial->goChecks.emplace_back(g);
    for (GameObject* g : moneys) tutorial->goMoneys.emplace_back(g);
    tutorial->goTutDrag = drag;
    rootRef = root;
    dragRef = drag;
    turnRefs.assign(turns.begin(), turns.end());
    root->SetActive(true);
    Frames();
  }
  // Removes the scene and the stored entries, for the next case of a table.
  void Clear() {
    for (auto* list : {&turns, &checks, &moneys})
      for (GameObject* g : *list) Destroy(g);
    for (GameObject* g : {root, drag, dragTarget, stranger})
      if (g) Destroy(g);
    turns.clear(), checks.clear(), moneys.clear();
    root = drag = dragTarget = stranger = nullptr;
    Frames();
    PlayerPrefs::DeleteAll();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(engine.frameSeconds);
  }
  int ShownTurn() const {
    int shown = -1;
    for (size_t i = 0; i < turns.size(); ++i)
      if (!turns[i]->isDestroying() && turns[i]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "more than one pointer shows";
        shown = int(i);
      }
    return shown;
  }
  static int StoredIndex() { return PlayerPrefs::GetInt(TutorialController::KEY_INDEX, -1); }
  std::vector<bool> PickupsLaid() const {
    std::vector<bool> out;
    for (GameObject* g : moneys) out.push_back(g->activeSelf());
    return out;
  }
};

// What each caller tells the tutorial when its moment comes: the build spot, the player
// and the money pickup, through the hooks the tutorial connects.
enum class StepHook { BuildCheck, BuildOther, TakeProduct, FillShelf, TakeMoney };

void Fire(StepHook hook, GameObject* check, GameObject* other) {
  switch (hook) {
    case StepHook::BuildCheck: TutorialHooks::locationBuilt(check); break;
    case StepHook::BuildOther: TutorialHooks::locationBuilt(other); break;
    case StepHook::TakeProduct: TutorialHooks::playerDid(TutorialHooks::kStepTakeProduct); break;
    case StepHook::FillShelf: TutorialHooks::playerDid(TutorialHooks::kStepFillShelf); break;
    case StepHook::TakeMoney: TutorialHooks::playerDid(TutorialHooks::kStepTakeMoney); break;
  }
}

TEST_F(TutorialTest, EachHookMovesOnlyItsOwnStepAndStoresTheNewOne) {
  struct Case {
    int stored;
    StepHook hook;
    int after;  // the step afterwards; -1: nothing stored (unchanged)
  };
  const Case cases[] = {
      {0, StepHook::BuildCheck, 1},  {1, StepHook::BuildCheck, 2},   {2, StepHook::BuildCheck, 3},
      {4, StepHook::BuildCheck, 5},  // a check build ends whatever step is current
      {0, StepHook::BuildOther, -1}, {1, StepHook::FillShelf, -1},   {2, StepHook::TakeMoney, -1},
      {3, StepHook::TakeProduct, 4}, {3, StepHook::FillShelf, -1},   {4, StepHook::FillShelf, 5},
      {4, StepHook::TakeProduct, -1}, {0, StepHook::TakeProduct, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", hook " + std::to_string(int(c.hook)));
    Clear();
    Start(&c.stored, nullptr);
    ASSERT_EQ(ShownTurn(), c.stored);
    Fire(c.hook, checks[0], stranger);
    const int expected = c.after < 0 ? c.stored : c.after;
    EXPECT_EQ(tutorial->currentTutorial, expected);
    EXPECT_EQ(ShownTurn(), expected);
    EXPECT_EQ(StoredIndex(), c.after < 0 ? c.stored : c.after);
  }
}

TEST_F(TutorialTest, AFirstStartShowsTheFirstPointerTheDragHintAndEveryPickup) {
  Start(nullptr, nullptr);
  EXPECT_EQ(ShownTurn(), 0);
  EXPECT_EQ(PickupsLaid(), (std::vector<bool>{true, true, true}));
  TutorialHooks::mapStarted();
  EXPECT_TRUE(drag->activeSelf());
  Frames();
  EXPECT_TRUE(drag->activeSelf());
  dragTarget->SetActive(true);  // what ends the hint shows up
  Frames();
  EXPECT_FALSE(drag->activeSelf());
}

TEST_F(TutorialTest, ALaterStepShowsItsPointerWithoutTheDragHint) {
  const int stored = 3;
  Start(&stored, nullptr);
  EXPECT_EQ(ShownTurn(), 3);
  TutorialHooks::mapStarted();
  EXPECT_FALSE(drag->activeSelf());
}

TEST_F(TutorialTest, TheLastStepEndsTheTutorialAndItsObjectsGoAtTheNextStart) {
  const int stored = 5;
  Start(&stored, nullptr);
  // Stored at its last step: a start treats it as finished, and its objects are gone.
  EXPECT_FALSE(rootRef);
  for (const Ref<GameObject>& t : turnRefs) EXPECT_FALSE(t);
  EXPECT_FALSE(dragRef);
  EXPECT_EQ(PickupsLaid(), (std::vector<bool>{true, true, true}));  // pickups are laid all the same
  EXPECT_EQ(TutorialController::instance.Get(), nullptr);
  root = drag = nullptr;
  turns.clear();
  TutorialHooks::playerDid(TutorialHooks::kStepTakeMoney);  // standing at the desk does nothing
  EXPECT_EQ(StoredIndex(), 5);
}

TEST_F(TutorialTest, FinishingTheLastStepHidesItsPointerAndStoresTheStepAfter) {
  const int stored = 4;
  Start(&stored, nullptr);
  TutorialHooks::playerDid(TutorialHooks::kStepFillShelf);
  ASSERT_EQ(ShownTurn(), 5);
  TutorialHooks::playerDid(TutorialHooks::kStepTakeMoney);
  EXPECT_EQ(ShownTurn(), -1);
  EXPECT_TRUE(tutorial->IsFinished());
  EXPECT_EQ(StoredIndex(), 6);
  tutorial->NextTutorial();  // a finished tutorial takes no further step
  EXPECT_EQ(StoredIndex(), 6);
  // It reached the disk, not only the store in memory.
  PlayerPrefs::Unload();
  EXPECT_EQ(StoredIndex(), 6);
}

TEST_F(TutorialTest, CollectedPickupsAreStoredAndStayOffTheFloorAtTheNextStart) {
  Start(nullptr, "[0,2]");
  EXPECT_EQ(PickupsLaid(), (std::vector<bool>{false, true, false}));
  TutorialHooks::moneyCollected(moneys[1]);
  TutorialHooks::moneyCollected(moneys[1]);  // a second report of the same pickup adds nothing
  TutorialHooks::moneyCollected(stranger);   // nor does an object that is not one of them
  TutorialHooks::moneyCollected(nullptr);
  PlayerPrefs::Unload();  // what is on disk
  EXPECT_EQ(PlayerPrefs::GetString(TutorialController::KEY_MONEY), "[0,2,1]");
}

TEST_F(TutorialTest, StoredPickupsThatMakeNoSenseAreLeftOutNotTrusted) {
  struct Case {
    const char* stored;
    std::vector<int> read;
    bool isReported;
  };
  const Case cases[] = {
      {"", {}, false},
      {"[]", {}, false},
      {"[2,0]", {2, 0}, false},
      {"not json", {}, true},
      {"{\"0\":1}", {}, true},
      {"[0,0,2]", {0, 2}, true},       // repeated
      {"[-1,3,1,99999999999]", {1}, true},  // outside the three pickups
      {"[1.5,\"0\",null,[0]]", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    std::string problem;
    EXPECT_EQ(TutorialController::ParseMoneys(c.stored, 3, &problem), c.read);
    EXPECT_EQ(!problem.empty(), c.isReported) << problem;
  }
  // At a start, a bad entry lays every pickup it does not name plainly.
  Start(nullptr, "[1,1,7");
  EXPECT_EQ(PickupsLaid(), (std::vector<bool>{true, true, true}));
}

TEST_F(TutorialTest, ResetStartsTheTutorialAgain) {
  const int stored = 6;
  Start(&stored, "[0]");
  TutorialController::ResetTutorial();
  EXPECT_EQ(StoredIndex(), 0);
  EXPECT_EQ(PlayerPrefs::GetString(TutorialController::KEY_MONEY, "x"), "");
}

TEST(TutorialPointerTurn, TheEdgeArrowTurnsTowardsItsTarget) {
  struct Case {
    float x, y;  // the target seen from the screen's centre, pixels, y down
    float degrees;
  };
  const Case cases[] = {{0, -100, 0}, {100, 0, 90}, {0, 100, 180}, {-100, 0, -90}, {100, -100, 45}};
  for (const Case& c : cases) EXPECT_NEAR(TutorialPointer::EdgeRotation(c.x, c.y), c.degrees, 1e-3f) << c.x << "," << c.y;
}

}  // namespace
}  // namespace sf::test
