#include <gtest/gtest.h>

#include "engine/nav/NavAgent.h"
#include "game/autoplay/PlayChecks.h"
#include "tests/support/OneLoopFixture.h"

namespace sf::test {
namespace {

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
  EXPECT_GE(checks->checks, 39);
  EXPECT_GT(checks->peakLent, 0);
  EXPECT_TRUE(checks->problems.empty()) << checks->problems.front();
  EXPECT_TRUE(Engine::Current().quitError().empty());
}

TEST_F(PlayChecksTest, NegativeMoneyEndsTheRunWithTheReason) {
  Start();
  Frame();
  GameData::userData.money = -5;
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
  holdFor(2);
  EXPECT_TRUE(checks->problems.empty());
  holdFor(3);
  EXPECT_TRUE(Says(*checks, "'" + walker->gameObject()->name + "' is stuck")) << ::testing::PrintToString(checks->problems);
}

struct GrowthCase {
  const char* what;
  std::vector<int> potatoesAdded;  // copies the potato pool makes before each hour mark
  std::vector<int> moneyAdded;     // the same for the money pool (empty: none)
  int leakAtHour;                  // 0: never
};
class PlayChecksGrowthTest : public PlayChecksTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(PlayChecksGrowthTest, APoolThatGrowsAtEveryHourMarkWithoutLevellingOffIsALeak) {
  const GrowthCase& k = GetParam();
  Start();
  checks->growthHours = 2;
  ASSERT_NE(ItemController::Live()->Pool(ItemType::KHOAI_TAY), nullptr);
  ASSERT_NE(ItemController::Live()->Pool(ItemType::MONEY), nullptr);
  // One more item wanted at once than the pool has: it makes a copy.
  auto grow = [&](ItemType type) {
    PoolManager* pool = ItemController::Live()->Pool(type);
    std::vector<ItemBase*> lent;
    while (pool->pool.size() == 0 || std::any_of(pool->pool.begin(), pool->pool.end(),
                                                   [](const Ref<PoolItem>& p) { return p && !p->isUsing; }))
      lent.push_back(ItemController::Live()->BorrowItem(type));
    lent.push_back(ItemController::Live()->BorrowItem(type));
    for (ItemBase* item : lent) item->GiveBack();
  };
  checks->stuckSeconds = 1e9;  // no frames run between the marks: nobody walks
  Frame();                      // the first check opens the map's count
  const double t0 = Time::time;
  for (size_t hour = 1; hour <= k.potatoesAdded.size(); ++hour) {
    for (int c = 0; c < k.potatoesAdded[hour - 1]; ++c) grow(ItemType::KHOAI_TAY);
    for (int c = 0; hour <= k.moneyAdded.size() && c < k.moneyAdded[hour - 1]; ++c) grow(ItemType::MONEY);
    checks->Check(t0 + 3600.0 * static_cast<double>(hour));
    const bool isLeak = k.leakAtHour != 0 && static_cast<int>(hour) >= k.leakAtHour;
    EXPECT_EQ(Says(*checks, "keeps growing"), isLeak) << k.what << ", hour " << hour;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hours, PlayChecksGrowthTest,
    ::testing::Values(GrowthCase{"a copy every hour after a pause", {1, 0, 1, 1}, {}, 4},
                      GrowthCase{"one step up", {1, 0, 0, 0}, {}, 0},
                      GrowthCase{"filling up, by less every hour", {8, 4, 1, 0}, {}, 0},
                      GrowthCase{"rising as fast as before", {2, 1, 2}, {}, 3},
                      // Their sum rises at every mark; neither pool keeps rising.
                      GrowthCase{"two pools taking turns at a new peak", {1, 0, 1, 0, 1}, {0, 1, 0, 1, 0}, 0},
                      GrowthCase{"one pool rising beside a still one", {0, 0, 0, 0}, {3, 0, 2, 2}, 4}));

}  // namespace
}  // namespace sf::test
