#include <gtest/gtest.h>

#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "tests/support/OneLoopFixture.h"

namespace sf::test {
namespace {

using Shoping = PlayerAIShopingWithShelvesState::StateShoping;

TEST_F(OneLoopTest, ACustomerWaitsAtAnEmptyShelfAndTakesItsGoodsOnceItIsRefilled) {
  isKeepingShelfFilled = false;
  Load();
  RunFor(12);
  int waiting = 0;
  for (PlayerAIShopingController* c : Customers()) {
    if (!c->gameObject()->activeSelf()) continue;
    auto* shelves = c->states()->getProductShelvesState.get();
    ASSERT_EQ(c->states()->currentState, shelves) << c->name();
    if (shelves->stateCurrent == Shoping::GET_PRODUCT) ++waiting;
    EXPECT_TRUE(c->IsEmpty()) << c->name();
  }
  EXPECT_GT(waiting, 0);

  // One potato on the shelf: a waiting customer takes it within half a second.
  ItemBase* potato = ItemController::Live()->BorrowItem(ItemType::KHOAI_TAY);
  potato->transform()->SetPosition(shelf->transform()->position());
  shelf->PushItem(potato);
  RunFor(0.3);  // it lands on the shelf
  RunFor(0.55);
  int carrying = 0;
  for (PlayerAIShopingController* c : Customers())
    if (c->gameObject()->activeSelf() && !c->IsEmpty()) ++carrying;
  EXPECT_EQ(carrying, 1);
  EXPECT_FALSE(shelf->IsHaveProduct());
}

// A customer switched off inside a location's trigger hears no exit: it leaves every
// location it stands in, so that when its copy is used again it is not taken for there.
TEST_F(OneLoopTest, ACustomerSwitchedOffInsideALocationLeavesItsContacts) {
  isKeepingShelfFilled = false;
  Load();
  PlayerAIShopingController* inside = nullptr;
  for (int i = 0; i < 60 * 20 && !inside; ++i) {
    Frame();
    for (PlayerAIShopingController* c : Customers())
      if (c->gameObject()->activeSelf() && !c->locations.empty()) inside = c;
  }
  ASSERT_NE(inside, nullptr);
  inside->gameObject()->SetActive(false);
  EXPECT_TRUE(inside->locations.empty());
}

TEST_F(OneLoopTest, TheQueueKeepsArrivalOrderAndMovesUpOneSpotPerCustomerServed) {
  Load();
  RunFor(25);
  ASSERT_EQ(desk->customers.size(), 3u);
  // Each stands at the spot of its place in the queue.
  for (size_t k = 0; k < 3; ++k) {
    PlayerAIShopingController* c = desk->customers[k].Get();
    const glm::vec3 spot = desk->tranLinedUps[k]->position();
    // It reports at 1.5 and walks on onto its spot, out of the way of the one ahead.
    EXPECT_LT(c->FloorDistance(spot), 0.6f) << k;
  }
  PlayerAIShopingController* second = desk->customers[1].Get();
  PlayerAIShopingController* third = desk->customers[2].Get();
  ASSERT_TRUE(WalkPlayerTo(ServingSpot()));
  for (int i = 0; i < 10 * 60 && desk->customers.size() == 3; ++i) Frame();
  ASSERT_GE(desk->customers.size(), 2u);
  EXPECT_EQ(desk->customers[0].Get(), second);
  EXPECT_EQ(desk->customers[1].Get(), third);
  auto* cashier = second->states()->pushProductCashierState.get();
  EXPECT_EQ(cashier->posTarget, desk->tranLinedUps[0]->position());
  EXPECT_EQ(third->states()->pushProductCashierState->posTarget, desk->tranLinedUps[1]->position());
}

// Crates dropped on the counter's spot: nobody can come within reach of it. The first in
// line stops where the way ends and is served from there, instead of waiting there for
// good with the whole line behind it.
TEST_F(OneLoopTest, AQueueSpotNobodyCanReachDoesNotStopTheLine) {
  Load();
  const glm::vec3 counter = desk->tranLinedUps[0]->position();
  GameObject* crates = GameObject::Create("Crates");
  crates->transform()->SetPosition(counter + glm::vec3(0, 0, -0.8f));
  Collider* solid = crates->AddComponent<Collider>();
  solid->size = {5.0f, 2.6f};
  solid->Rebuild();
  ASSERT_TRUE(WalkPlayerTo(ServingSpot()));
  RunFor(45);
  EXPECT_GE(served, 2);
  for (PlayerAIShopingController* c : Customers())
    EXPECT_GE(c->FloorDistance(counter), 1.5f) << c->name();  // nobody got through the crates
}

TEST_F(OneLoopTest, TheCustomerBoosterRaisesTheWalkingSpeedOnTheNextFrameAndEndsWithIt) {
  Load();
  RunFor(0.7);
  PlayerAIShopingController* c = Customers()[0];
  ASSERT_TRUE(c->gameObject()->activeSelf());
  NavAgent* agent = c->navMeshAgent.Get();
  ASSERT_NE(agent, nullptr);
  EXPECT_FLOAT_EQ(agent->speed, c->speedStart);
  GameData::userData.timeBonusSpeedShopping = 20;
  Frame();
  EXPECT_FLOAT_EQ(agent->speed, c->speedStart + c->speedBonusWithBooter);
  GameData::userData.timeBonusSpeedShopping = 0;
  Frame();
  EXPECT_FLOAT_EQ(agent->speed, c->speedStart);
}

}  // namespace
}  // namespace sf::test
