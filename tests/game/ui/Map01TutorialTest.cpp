// Mart 1's tutorial as a newcomer meets it: the pointers lead through the first field,
// shelf and desk, and a later start resumes where the last one stopped.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/characters/CameraFollow.h"
#include "game/ui/TutorialController.h"
#include "game/ui/TutorialPointer.h"
#include "game/ui/UIReward.h"
#include "tests/support/MapPlayFixture.h"

namespace sf::test {
namespace {

using nlohmann::json;

class Map01Tutorial : public MapPlay {
protected:
  static TutorialController* Tutorial() { return TutorialController::instance.Get(); }
  // The pointer shown now, or nullptr; fails when more than one shows.
  static TutorialPointer* ShownPointer() {
    TutorialPointer* shown = nullptr;
    for (const Ref<GameObject>& turn : Tutorial()->goTurns)
      if (turn && turn->activeSelf()) {
        EXPECT_EQ(shown, nullptr) << "two pointers show";
        shown = turn->GetComponent<TutorialPointer>();
      }
    return shown;
  }
  // Follows the pointer shown until the step moves on, walking to wherever it points.
  bool FollowStep(double limit) {
    const int step = Tutorial()->currentTutorial;
    const double end = Time::time + limit;
    while (Time::time < end) {
      if (!Tutorial() || Tutorial()->currentTutorial != step) return true;
      TutorialPointer* pointer = ShownPointer();
      Transform* target = pointer ? pointer->CurrentTarget() : nullptr;
      if (!target) {
        ADD_FAILURE() << "step " << step << " points at nothing";
        return false;
      }
      const glm::vec3 at = target->position();
      WalkTo(at, 0.3f, 8);
      for (int i = 0; i < 60 && Tutorial() && Tutorial()->currentTutorial == step && pointer->CurrentTarget() == target; ++i)
        Frame();
    }
    return false;
  }
};

TEST_F(Map01Tutorial, ANewcomerFollowingThePointersBuildsStocksAndServesTheFirstLoop) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_NE(Tutorial(), nullptr);
  EXPECT_EQ(Tutorial()->currentTutorial, 0);
  EXPECT_TRUE(Tutorial()->goTutDrag->activeSelf());  // "drag to walk" at the very start
  RunFor(0.5);
  UIReward* reward = FindObjectOfType<UIReward>();
  ASSERT_NE(reward, nullptr);
  Click(reward->btClose.Get());
  RunFor(1);
  for (int step = 0; step <= 5; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_EQ(Tutorial()->currentTutorial, step);
    ASSERT_NE(ShownPointer(), nullptr);
    ASSERT_TRUE(FollowStep(step == 2 ? 60 : 40));
    if (step == 0) {
      RunFor(0.1);
      EXPECT_FALSE(Tutorial()->goTutDrag->activeSelf());  // the field stands: the hint goes
    }
  }
  EXPECT_TRUE(Tutorial()->IsFinished());
  EXPECT_EQ(ShownPointer(), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt(TutorialController::KEY_INDEX), 6);
  EXPECT_EQ(Map()->cameraFollow->zoomOutSize, Tutorial()->zoomEndSize);  // the end view was asked for
  EXPECT_TRUE(IsBuilt(0) && IsBuilt(1) && IsBuilt(2));
  // Every pickup was collected and recorded.
  EXPECT_EQ(json::parse(PlayerPrefs::GetString(TutorialController::KEY_MONEY)).size(), 5u);
}

TEST_F(Map01Tutorial, ALaterStartResumesAtItsStepWithoutTheCollectedPickups) {
  json save = {{"mapName", "Map01"}, {"locations", json::array()}};
  for (int i = 0; i <= 2; ++i)
    save["locations"].push_back({{"index", i}, {"isUnlock", i < 2}, {"isBuildActive", i == 2}, {"currentPrice", 5},
                                 {"stackLevel", 0}, {"speedLevel", 0}});
  std::ofstream(dir / "Map01.corlan") << save.dump();
  {
    json settings = {{"int", {{"Map01", 1}, {"TUT_INDEX", 2}}}, {"string", {{"TUT_MONEY", "[0,3]"}}}};
    std::ofstream(dir / "settings.json") << settings.dump();
  }
  PlayerPrefs::Unload();
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_NE(Tutorial(), nullptr);
  EXPECT_EQ(Tutorial()->currentTutorial, 2);
  EXPECT_FALSE(Tutorial()->goTutDrag->activeSelf());
  std::vector<bool> laid;
  for (const Ref<GameObject>& m : Tutorial()->goMoneys) laid.push_back(m && m->activeInHierarchy());
  EXPECT_EQ(laid, (std::vector<bool>{false, true, true, false, true}));
  TutorialPointer* pointer = ShownPointer();
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->CurrentTarget(), Tutorial()->goMoneys[1]->transform());  // the first pickup left
}

TEST_F(Map01Tutorial, AFinishedTutorialLeavesNothingBehind) {
  {
    json settings = {{"int", {{"Map01", 1}, {"TUT_INDEX", 6}}}};
    std::ofstream(dir / "settings.json") << settings.dump();
  }
  PlayerPrefs::Unload();
  ASSERT_NO_FATAL_FAILURE(Boot());
  EXPECT_EQ(Tutorial(), nullptr);
  EXPECT_EQ(FindObjectOfType<TutorialPointer>(true), nullptr);
  EXPECT_EQ(FindObjectOfType<TutorialController>(true), nullptr);
}

}  // namespace
}  // namespace sf::test
