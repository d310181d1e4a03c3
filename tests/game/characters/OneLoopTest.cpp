#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/floor/LocationATM.h"
#include "game/floor/LocationBuild.h"
#include "game/floor/LocationMachine.h"
#include "game/floor/LocationMoney.h"
#include "game/ui/PopupToastMessage.h"
#include "game/ui/UIHome.h"
#include "game/ui/UILocationItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIShopingTask.h"
#include "tests/support/AdFakes.h"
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

TEST_F(OneLoopTest, AFreshStartBuildsTheFieldTheShelfAndTheDeskWithTheMoneyOnTheFloorAndCustomersCome) {
  Load(/*isBuilt=*/false);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(map->_locations[size_t(i)].Get(), nullptr);
    EXPECT_FALSE(map->_locations[size_t(i)]->gameObject()->activeSelf()) << i;
    EXPECT_EQ(map->_builds[size_t(i)]->gameObject()->activeSelf(), i == 0) << i;
  }
  EXPECT_EQ(map->countCustomer, 0);
  for (auto* pickup : engine.FindObjectsOfType<LocationMoney>()) {
    ASSERT_TRUE(WalkPlayerTo(pickup->transform()->position()));
    RunFor(0.4);
  }
  ASSERT_EQ(GameData::userData.money, 3);
  // Each spot paid builds its place and reveals the next spot.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    LocationBuild* spot = map->_builds[size_t(i)].Get();
    ASSERT_TRUE(spot->gameObject()->activeSelf());
    ASSERT_TRUE(WalkPlayerTo(spot->transform()->position()));
    RunFor(1.0);
    EXPECT_TRUE(map->_locations[size_t(i)]->gameObject()->activeSelf());
    EXPECT_FALSE(spot->gameObject()->activeSelf());
    ASSERT_TRUE(WalkPlayerTo(spot->transform()->position() + glm::vec3(2.5f, 0, 0)));  // off the spot
  }
  EXPECT_EQ(GameData::userData.money, 0);
  EXPECT_EQ(map->countCustomer, 3);
  RunFor(2.0);
  int shopping = 0;
  for (PlayerAIShopingController* c : Customers()) shopping += c->isActiveShoping ? 1 : 0;
  EXPECT_EQ(shopping, 3);
}

TEST_F(OneLoopTest, ThePlayerPicksUpTheMoneyOnTheFloorAndTheAtmWithoutAVideoPaysNothing) {
  Load();
  MediationAds::instance = GameObject::Create("Ads")->AddComponent<NoAds>();
  auto* atm = FindObjectOfType<LocationATM>();
  ASSERT_NE(atm, nullptr);
  std::vector<LocationMoney*> pickups;
  for (auto* m : engine.FindObjectsOfType<LocationMoney>()) pickups.push_back(m);
  ASSERT_EQ(pickups.size(), 3u);
  EXPECT_EQ(atm->gameObject()->tag, "Location");
  // The map's screen manager is the screens' template, with its toast.
  UIManager* ui = UIManager::Live();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->toast.Get(), nullptr);
  ASSERT_NE(ui->toast->textContent.Get(), nullptr);
  ASSERT_NE(UIHome::Live(), nullptr);

  const int before = GameData::userData.money;
  for (LocationMoney* pickup : pickups) {
    EXPECT_EQ(pickup->gameObject()->tag, "Location");
    ASSERT_NE(pickup->itemMoney.Get(), nullptr);
    ASSERT_TRUE(WalkPlayerTo(pickup->transform()->position()));
    RunFor(0.4);
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
  }
  EXPECT_EQ(GameData::userData.money, before + 3 * LocationMoney::kValue);

  // The offer shows the marker and the panel with its amount, and the home screen's
  // free-money button.
  ASSERT_NE(atm->objInfo.Get(), nullptr);
  ASSERT_NE(atm->txtMoney.Get(), nullptr);
  ASSERT_NE(atm->imgProgress.Get(), nullptr);
  EXPECT_FALSE(atm->objInfo->activeSelf());
  atm->timeDistanceActive = 1;  // the next offer comes soon
  RunFor(1.2);
  ASSERT_TRUE(atm->isAbleToVideo);
  EXPECT_TRUE(atm->objNoticeAll->activeInHierarchy());
  EXPECT_TRUE(atm->objInfo->activeInHierarchy());
  EXPECT_EQ(atm->txtMoney->text, std::to_string(atm->quantityMoneyBonus));
  EXPECT_EQ(UIHome::Live()->locationAtm.Get(), atm);

  // Standing before its screen fills the ring; once full the video is asked for, and
  // without one the toast says so and nothing is paid.
  ASSERT_TRUE(WalkPlayerTo(atm->transform()->position() + glm::vec3(-2, 0, -1)));  // round the machine
  ASSERT_TRUE(WalkPlayerTo(atm->transform()->position() + glm::vec3(0, 0, -1)));  // before its screen
  RunFor(atm->timeWaitShowVideo / 2);
  EXPECT_GT(atm->imgProgress->fillAmount, 0.3f);
  EXPECT_LT(atm->imgProgress->fillAmount, 0.95f);  // the count starts on entering the trigger
  RunFor(atm->timeWaitShowVideo / 2 + 0.3);
  EXPECT_FALSE(atm->isAbleToVideo);
  EXPECT_FALSE(atm->objInfo->activeSelf());
  EXPECT_EQ(GameData::userData.money, before + 3 * LocationMoney::kValue);
  EXPECT_TRUE(ui->toast->gameObject()->activeInHierarchy());
  EXPECT_EQ(ui->toast->textContent->text, GameConfig::ERROR_VIDEO);
}

// The colour of a figure's shirt: its look tells the roles apart by their clothes.
glm::vec4 ShirtOf(Component* character) {
  Transform* shirt = character->transform()->Find("Look/Model/Hips/Torso/Shirt");
  if (!shirt) return glm::vec4(-1.0f);
  auto* mesh = shirt->gameObject()->GetComponent<MeshRenderer>();
  return mesh ? mesh->color : glm::vec4(-1.0f);
}

TEST_F(OneLoopTest, CustomersWearFiveLooksApartFromThePlayerAndRunLadenAtTheirSpeedOverSix) {
  Load();
  const glm::vec4 playerShirt = ShirtOf(player);
  ASSERT_NE(playerShirt, glm::vec4(-1.0f));
  std::vector<glm::vec4> looks;
  for (PlayerAIShopingController* c : Customers()) {
    SCOPED_TRACE(c->name());
    const glm::vec4 shirt = ShirtOf(c);
    ASSERT_NE(shirt, glm::vec4(-1.0f));
    EXPECT_NE(shirt, playerShirt);
    if (std::find(looks.begin(), looks.end(), shirt) == looks.end()) looks.push_back(shirt);
    // The character's animator is its look's, which carries the body clips.
    ASSERT_NE(c->animator.Get(), nullptr);
    EXPECT_EQ(c->animator->gameObject(), c->transform()->Find("Look")->gameObject());
  }
  EXPECT_EQ(looks.size(), 5u);

  // Walking in to the shelf, a customer looks laden: the carrying run, at the agent's
  // speed over six; at the shelf, the carrying idle.
  RunFor(1.0);
  PlayerAIShopingController* walker = nullptr;
  for (PlayerAIShopingController* c : Customers())
    if (c->gameObject()->activeSelf() && c->isMoving) walker = c;
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->animator->currentClipName(), "RunCarry");
  EXPECT_FLOAT_EQ(walker->animator->speed, walker->navMeshAgent->speed / GameConfig::speedAnimDefault);
  for (int i = 0; i < 20 * 60 && walker->isMoving; ++i) Frame();
  ASSERT_FALSE(walker->isMoving);
  EXPECT_EQ(walker->animator->currentClipName(), "IdleCarry");
}

TEST_F(OneLoopTest, ACustomersBubbleShowsThePictureOfTheGoodsItWants) {
  Load();
  UIShopingTask* wish = nullptr;
  for (int i = 0; i < 10 * 60 && !wish; ++i) {
    Frame();
    for (auto* task : engine.FindObjectsOfType<UIShopingTask>())
      if (task->uiItem && task->uiItem->gameObject()->activeInHierarchy()) wish = task;
  }
  ASSERT_NE(wish, nullptr);
  EXPECT_EQ(wish->uiItem->itemType, ItemType::KHOAI_TAY);
  ASSERT_NE(wish->uiItem->imgIcon.Get(), nullptr);
  EXPECT_NE(wish->uiItem->imgIcon->sprite, nullptr);
  EXPECT_EQ(wish->uiItem->imgIcon->color, glm::vec4(1.0f));  // the picture, not a tinted square
}

}  // namespace
}  // namespace sf::test
