#include <gtest/gtest.h>

#include "engine/nav/NavAgent.h"
#include "game/floor/PlayChecks.h"
#include "tests/support/OneLoopFixture.h"

namespace sf::test {
namespace {

// Looks for a fragment in any recorded problem, so tests depend on the telling words and not on
// the whole sentence.
bool Says(const PlayChecks& checks, const std::string& words) {
  for (const std::string& p : checks.problems)
    if (p.find(words) != std::string::npos) return true;
  return false;
}

class PlayChecksTest : public OneLoopTest {
protected:
  PlayChecks* checks = nullptr;
  void Start() {
    Load();
    checks = GameObject::Create("PlayChecks")->AddComponent<PlayChecks>();
  }
};

TEST_F(PlayChecksTest, AServedLoopPassesEveryCheckOnItsBeat) {
  Start();
  checks->stuckSeconds = 10;  // queueing and waiting at the shelf are not walks
  ASSERT_TRUE(WalkPlayerTo(ServingSpot()));
  RunFor(40);
  EXPECT_GE(served, 3);
  // A check a second over 40 seconds, with one allowed to fall outside the window.
  EXPECT_GE(checks->checks, 39);
  EXPECT_GT(checks->peakLent, 0);
  // front() would be invalid on an empty list, but the message is evaluated only when the
  // expectation fails, and then the list has an entry.
  EXPECT_TRUE(checks->problems.empty()) << checks->problems.front();
  EXPECT_TRUE(Engine::Current().quitError().empty());
}

TEST_F(PlayChecksTest, NegativeMoneyEndsTheRunWithTheReason) {
  Start();
  Frame();
  GameData::userData.money = -5;
  // Just over a second, so that at least one check falls inside it.
  RunFor(1.1);
  EXPECT_TRUE(Says(*checks, "the money is negative: -5"));
  EXPECT_TRUE(Engine::Current().isQuitRequested());
  EXPECT_NE(Engine::Current().quitError().find("the money is negative"), std::string::npos)
      << Engine::Current().quitError();
}

TEST_F(PlayChecksTest, ACustomerHeldOnItsWalkIsStuckOnceTheLimitHasPassed) {
  Start();
  checks->stuckSeconds = 3;
  RunFor(2);  // the customers set off for the shelf
  PlayerAIShopingController* walker = nullptr;
  for (PlayerAIShopingController* c : Customers()) {
    NavAgent* agent = c->GetComponent<NavAgent>();
    // The customer must have more than 1 unit left beyond its stopping distance; one about to
    // arrive would end its walk and not count as stuck.
    if (c->gameObject()->activeInHierarchy() && agent && agent->hasPath() &&
        agent->remainingDistance() > agent->stoppingDistance + 1) {
      walker = c;
      break;
    }
  }
  ASSERT_NE(walker, nullptr);
  // Something holds it where it stands, frame after frame, while it keeps its walk.
  const glm::vec3 held = walker->transform()->position();
  auto holdFor = [&](double seconds) {
    const double end = Time::time + seconds;
    while (Time::time + 1e-9 < end) {
      Frame();
      walker->transform()->SetPosition(held);
    }
  };
  // Two seconds stay under the limit of 3, so nothing may be said yet; the next three bring the
  // hold to 5.
  holdFor(2);
  EXPECT_TRUE(checks->problems.empty());
  holdFor(3);
  EXPECT_TRUE(Says(*checks, "'" + walker->gameObject()->name + "' is stuck")) << ::testing::PrintToString(checks->problems);
}

TEST_F(PlayChecksTest, PoolsThatGrowAtEveryHourMarkAreALeakButOneStepUpIsNot) {
  Start();
  checks->growthHours = 2;
  PoolManager* potatoes = ItemController::Instance()->Pool(ItemType::KHOAI_TAY);
  ASSERT_NE(potatoes, nullptr);
  // Each hour one more potato is wanted at once than the pool has: it makes a copy.
  auto grow = [&] {
    std::vector<ItemBase*> lent;
    while (potatoes->pool.size() == 0 || std::any_of(potatoes->pool.begin(), potatoes->pool.end(),
                                                       [](const Ref<PoolItem>& p) { return p && !p->isUsing; }))
      lent.push_back(ItemController::Instance()->BorrowItem(ItemType::KHOAI_TAY));
    lent.push_back(ItemController::Instance()->BorrowItem(ItemType::KHOAI_TAY));
    for (ItemBase* item : lent) item->GiveBack();
  };
  checks->stuckSeconds = 1e9;  // no frames run between the marks: nobody walks
  Frame();                      // the first check opens the map's count
  const double t0 = Time::time;
  const bool steps[] = {true, false, true, true};
  for (int hour = 1; hour <= 4; ++hour) {
    if (steps[hour - 1]) grow();
    checks->Check(t0 + 3600.0 * hour);
    if (hour < 4) EXPECT_TRUE(checks->problems.empty()) << "hour " << hour << ": " << checks->problems.front();
  }
  EXPECT_TRUE(Says(*checks, "keep growing")) << ::testing::PrintToString(checks->problems);
}

}  // namespace
}  // namespace sf::test
