#include <gtest/gtest.h>

#include "game/floor/LocationMachine.h"
#include "tests/support/OneLoopFixture.h"

namespace sf::test {
namespace {

TEST_F(OneLoopTest, CustomersShopQueueArePackedAtTheDeskPayAndAreReplacedAndThePlayerCollectsTheTakings) {
  Load();
  ASSERT_EQ(map->countCustomer, 3);

  // Nobody serves yet: the customers take their potatoes and queue.
  RunFor(25);
  ASSERT_FALSE(desk->customers.empty());
  EXPECT_EQ(served, 0);
  EXPECT_EQ(desk->curMoney, 0);
  EXPECT_TRUE(desk->customerPaying);  // the head of the queue waits for a server
  for (const Ref<PlayerAIShopingController>& c : desk->customers) {
    ASSERT_TRUE(c);
    int carried = 0;
    for (const Ref<ItemBase>& item : c->items) carried += item ? 1 : 0;
    int wanted = 0;
    for (const TaskShoping& line : c->taskWorks) wanted += line.quantity;
    EXPECT_EQ(carried, wanted) << c->name();
  }

  // The player steps behind the counter: customers are packed, pay and leave.
  const double moneyBefore = GameData::userData.money;
  ASSERT_TRUE(WalkPlayerTo(ServingSpot()));
  RunFor(30);
  EXPECT_GE(served, 4);  // more than the three first ones: the leavers were replaced
  // A packing starts; the player leaves at once, so that payment stays on the desk.
  for (int i = 0; i < 20 * 60 && desk->ieWaitBoxItem.isRunning(); ++i) Frame();
  for (int i = 0; i < 20 * 60 && !desk->ieWaitBoxItem.isRunning(); ++i) Frame();
  ASSERT_TRUE(desk->ieWaitBoxItem.isRunning());
  ASSERT_TRUE(WalkPlayerTo(ServingSpot() + glm::vec3(0, 0, 6)));  // out of the desk
  RunFor(3);  // a packing under way finishes
  // What the customers paid is on the desk or already in the profile.
  EXPECT_GT(desk->curMoney, 0);
  EXPECT_EQ(static_cast<int>(GameData::userData.money - moneyBefore) + desk->curMoney, paid);

  // Back at the desk the player collects exactly the desk's money on its first beat.
  const double beforeCollect = GameData::userData.money;
  const int onDesk = desk->curMoney;
  ASSERT_TRUE(WalkPlayerTo(ServingSpot()));
  Frame();
  EXPECT_EQ(desk->curMoney, 0);
  EXPECT_TRUE(desk->itemMoneys.empty());
  EXPECT_EQ(static_cast<int>(GameData::userData.money - beforeCollect), onDesk);

  // The shelf is no longer filled: the queue is served to its end, the others wait at
  // the empty shelf; then the shop closes.
  isKeepingShelfFilled = false;
  for (int i = 0; i < 40 * 60 && !(desk->customers.empty() && !desk->ieWaitBoxItem.isRunning()); ++i) Frame();
  RunFor(1.0);
  EXPECT_EQ(static_cast<int>(GameData::userData.money - moneyBefore), paid);
  EXPECT_EQ(desk->curMoney, 0);
  for (PlayerAIShopingController* c : Customers()) c->gameObject()->SetActive(false);
  RunFor(1.0);

  // Every potato, box and money item is back in its pool but the goods at rest on the
  // shelf and the field.
  int resting = shelf->product.CountItem();
  auto* field = dynamic_cast<LocationMachine*>(map->_locations[0].Get());
  ASSERT_NE(field, nullptr);
  resting += field->product.CountItem();
  EXPECT_EQ(LentCopies(), resting);
}

}  // namespace
}  // namespace sf::test
