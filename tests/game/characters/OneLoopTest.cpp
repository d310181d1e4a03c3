#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/floor/LocationATM.h"
#include "game/floor/LocationMachine.h"
#include "game/floor/LocationMoney.h"
#include "game/ui/PopupToastMessage.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIShopingTask.h"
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

TEST_F(OneLoopTest, ThePlayerPicksUpTheMoneyOnTheFloorAndTheAtmWithoutAVideoPaysNothing) {
  Load();
  auto* atm = FindObjectOfType<LocationATM>();
  ASSERT_NE(atm, nullptr);
  std::vector<LocationMoney*> pickups;
  for (auto* m : engine.FindObjectsOfType<LocationMoney>()) pickups.push_back(m);
  ASSERT_EQ(pickups.size(), 2u);
  EXPECT_EQ(atm->gameObject()->tag, "Location");
  // The map's own screens carry no toast: give it one to read the notice.
  UIManager* ui = UIManager::Live();
  ASSERT_NE(ui, nullptr);
  GameObject* toastObject = GameObject::Create("Toast");
  ui->toast = toastObject->AddComponent<PopupToastMessage>();
  ui->toast->textContent = GameObject::Create("Text", toastObject)->AddComponent<Text>();

  const int before = GameData::userData.money;
  for (LocationMoney* pickup : pickups) {
    EXPECT_EQ(pickup->gameObject()->tag, "Location");
    ASSERT_NE(pickup->itemMoney.Get(), nullptr);
    ASSERT_TRUE(WalkPlayerTo(pickup->transform()->position()));
    RunFor(0.4);
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
  }
  EXPECT_EQ(GameData::userData.money, before + 2 * LocationMoney::kValue);

  atm->timeDistanceActive = 1;  // the next offer comes soon
  RunFor(1.2);
  ASSERT_TRUE(atm->isAbleToVideo);
  EXPECT_TRUE(atm->objNoticeAll->activeSelf());
  ASSERT_TRUE(WalkPlayerTo(atm->transform()->position() + glm::vec3(-2, 0, -1)));  // round the machine
  ASSERT_TRUE(WalkPlayerTo(atm->transform()->position() + glm::vec3(0, 0, -1)));  // before its screen
  RunFor(atm->timeWaitShowVideo + 0.3);
  EXPECT_FALSE(atm->isAbleToVideo);
  EXPECT_EQ(GameData::userData.money, before + 2 * LocationMoney::kValue);
  EXPECT_EQ(ui->toast->textContent->text, GameConfig::ERROR_VIDEO);
}

TEST_F(OneLoopTest, ACustomersBubbleShowsThePictureOfTheGoodsItWants) {
  Load();
  UIShopingTask* wish = nullptr;
  for (int i = 0; i < 10 * 60 && !wish; ++i) {
    Frame();
    for (auto* task : engine.FindObjectsOfType<UIShopingTask>())
      if (task->objTask && task->objTask->activeInHierarchy()) wish = task;
  }
  ASSERT_NE(wish, nullptr);
  EXPECT_EQ(wish->itemShown, ItemType::KHOAI_TAY);
  ASSERT_NE(wish->imgItem.Get(), nullptr);
  EXPECT_NE(wish->imgItem->sprite, nullptr);
  EXPECT_EQ(wish->imgItem->color, glm::vec4(1.0f));  // the picture, not a tinted square
}

}  // namespace
}  // namespace sf::test
