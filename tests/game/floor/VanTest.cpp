#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/floor/LocationCar.h"
#include "game/ui/ElementPhoneOrder.h"
#include "game/ui/UIHome.h"
#include "game/ui/UIKey.h"
#include "game/ui/UILocation.h"
#include "game/ui/UILocationItem.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPhoneOrder.h"
#include "tests/support/OneLoopFixture.h"

namespace sf::test {
namespace {

constexpr int kEgg = static_cast<int>(ItemType::TRUNG_GA);
constexpr int kBread = static_cast<int>(ItemType::BANH_MY);
constexpr int kFlour = static_cast<int>(ItemType::BOT_MY);

// The one-loop map's van bay, loaded by the player walking in with the goods.
class VanTest : public OneLoopTest {
protected:
  LocationCar* van = nullptr;

  void LoadVan() {
    Load();
    isKeepingShelfFilled = false;
    van = map->_cars[0].Get();
    ASSERT_NE(van, nullptr);
  }
  void Park(const std::vector<TaskSave>& order, int price, int seconds = 600) {
    van->gameObject()->SetActive(true);
    van->InitLocationCar(order, price, seconds, false);
    Frame();
  }
  // Puts goods into the player's hands, as if picked up.
  void Carry(ItemType type, int n) {
    for (int i = 0; i < n; ++i)
      player->PushItem(ItemController::Live()->BorrowItem(type), PlayerBaseController::Callback{});
    RunFor(0.4);
  }
  glm::vec3 LoadingSpot() const { return van->listTransQueue[0]->position(); }
  glm::vec3 AwayFromVan() const { return LoadingSpot() + glm::vec3(-5, 0, 0); }
  UIPhoneOrder* Phone() const {
    return dynamic_cast<UIPhoneOrder*>(UIManager::Instance()->GetActiveUI(UIKey::PHONE_ORDER));
  }
  static std::string Shown(const Ref<UILocationItem>& row) {
    return row && row->gameObject()->activeSelf() && row->txtNumber ? row->txtNumber->text : "hidden";
  }
  // Copies of the van's goods lent out (the floor's own potatoes left aside).
  int LentVanGoods() const {
    int n = 0;
    for (auto& [type, pool] : ItemController::Live()->_dictPools)
      if (pool && type != ItemType::KHOAI_TAY && type != ItemType::MONEY)
        for (auto& copy : pool->pool) n += copy && copy->isUsing ? 1 : 0;
    return n;
  }
  static bool IsShown(const GameObject* g) { return g && g->activeInHierarchy(); }
  // Presses a screen button the way a click does.
  static void Press(const Ref<Button>& b) {
    ASSERT_TRUE(b && b->gameObject()->activeInHierarchy());
    b->Invoke();
  }
};

TEST_F(VanTest, APlayerLoadsAVanCollectsTenTimesItsValueOnceAndTheNextVanComesThreeMinutesLater) {
  GameData::userData.levelStack = 2;  // the player carries 7
  LoadVan();
  Park({{kEgg, 4, 0}, {kBread, 3, 0}}, 250);
  EXPECT_EQ(van->GetNeedItems(), (std::vector<ItemType>{ItemType::TRUNG_GA, ItemType::BANH_MY}));
  ASSERT_EQ(van->uiLocation->uiItems.size(), 2u);
  EXPECT_EQ(Shown(van->uiLocation->uiItems[0]), "0/4");
  EXPECT_EQ(Shown(van->uiLocation->uiItems[1]), "0/3");
  UIHome* home = UIHome::Live();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(IsShown(home->btPhoneCar->gameObject()));

  // Walking in with nothing the van needs opens the phone; walking out closes it.
  ASSERT_TRUE(WalkPlayerTo(LoadingSpot()));
  RunFor(0.2);
  ASSERT_NE(Phone(), nullptr);
  EXPECT_FALSE(IsShown(Phone()->btCollect->gameObject()));
  EXPECT_TRUE(IsShown(Phone()->objBtDisable.Get()));
  EXPECT_EQ(Phone()->txtReceive->text, "250");
  ASSERT_EQ(Phone()->listElementPhoneCar.size(), 2u);
  EXPECT_EQ(Phone()->listElementPhoneCar[0]->txtQuantity->text, "0/4");
  EXPECT_EQ(Phone()->txtTimeCountDown->text.substr(0, 3), "09m");
  ASSERT_TRUE(WalkPlayerTo(AwayFromVan()));
  RunFor(0.5);
  EXPECT_EQ(Phone(), nullptr);

  // With the goods in hand the player loads one item a beat; the phone opens by itself
  // once the last line is loaded.
  Carry(ItemType::TRUNG_GA, 4);
  Carry(ItemType::BANH_MY, 3);
  ASSERT_TRUE(WalkPlayerTo(LoadingSpot()));
  EXPECT_EQ(Phone(), nullptr);  // it carries what the van needs
  RunFor(2.0);
  EXPECT_GT(van->current, 0);
  EXPECT_LT(van->current, 7);
  if (van->current < 4) {
    EXPECT_EQ(Shown(van->uiLocation->uiItems[0]), std::to_string(van->current) + "/4");
  }
  RunFor(2.5);
  ASSERT_EQ(van->current, 7);
  EXPECT_TRUE(van->GetNeedItems().empty());
  EXPECT_FALSE(van->uiLocation->goItemContent->activeSelf());
  // Six places on the rack: the seventh item rests on the first place, a layer up.
  ASSERT_EQ(van->items.size(), 7u);
  for (size_t k = 0; k < 7; ++k) {
    Transform* t = van->items[k]->transform();
    EXPECT_EQ(t->parent(), van->positions[k % 6].Get()) << k;
    EXPECT_NEAR(t->localPosition().y, k < 6 ? 0.0f : van->yRange, 1e-4f) << k;
  }
  ASSERT_NE(Phone(), nullptr);
  EXPECT_TRUE(IsShown(Phone()->btCollect->gameObject()));
  EXPECT_FALSE(IsShown(Phone()->objBtDisable.Get()));

  // Collect pays the order once; the phone button and a second press pay nothing more.
  const double before = GameData::userData.money;
  UIPhoneOrder* phone = Phone();
  Press(phone->btCollect);
  phone->Collect();
  EXPECT_EQ(GameData::userData.money - before, 250);
  Frame();
  EXPECT_FALSE(IsShown(home->btPhoneCar->gameObject()));
  UIManager::Instance()->LoadUI(UIKey::PHONE_ORDER, true, false);  // the van is on its way out
  if (UIPhoneOrder* again = Phone()) again->Collect();
  EXPECT_EQ(GameData::userData.money - before, 250);
  EXPECT_FALSE(van->CarFinishTask());
  // A save during the departure keeps no van: it would come back and pay again.
  map->SaveGame();
  std::ifstream saved(dir / "OneLoop.corlan");
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(saved), {}).find(R"("car":null)"), std::string::npos);

  // 2 s later the bay is empty and the cargo is back in its pools; the next van is due
  // 180 s after the van drove off (1 s after the collection).
  RunFor(2.1);
  EXPECT_FALSE(van->gameObject()->activeSelf());
  EXPECT_EQ(LentVanGoods(), 0);
  EXPECT_EQ(GameData::userData.money - before, 250);
  RunFor(GameConfig::CAR_TIME_ACTIVE - 2.1 + 0.5);
  EXPECT_FALSE(van->gameObject()->activeSelf());
  RunFor(1.5);
  EXPECT_TRUE(van->gameObject()->activeSelf());
  EXPECT_FALSE(van->taskWorks.empty());
}

TEST_F(VanTest, AnOverfilledLineDoesNotBlockTheOrderUnorderedGoodsAreRefusedAndAnEmptyLineIsDone) {
  LoadVan();
  Park({{kEgg, 0, 0}, {kFlour, 2, 0}, {kBread, 1, 0}}, 90);
  EXPECT_EQ(van->GetNeedItems(), (std::vector<ItemType>{ItemType::BOT_MY, ItemType::BANH_MY}));
  // A potato is not on the order: it stays with whoever held it and no line is added.
  ItemBase* potato = ItemController::Live()->BorrowItem(ItemType::KHOAI_TAY);
  van->PushItem(potato);
  EXPECT_EQ(van->current, 0);
  EXPECT_TRUE(van->items.empty());
  EXPECT_EQ(van->taskWoksDoing.count(ItemType::KHOAI_TAY), 0u);
  EXPECT_EQ(van->taskWorks.size(), 3u);
  potato->GiveBack();
  // Three of a line of two, then the bread: the order is complete.
  for (int i = 0; i < 3; ++i) van->PushItem(ItemController::Live()->BorrowItem(ItemType::BOT_MY));
  EXPECT_EQ(van->GetNeedItems(), std::vector<ItemType>{ItemType::BANH_MY});
  EXPECT_EQ(Phone(), nullptr);
  van->PushItem(ItemController::Live()->BorrowItem(ItemType::BANH_MY));
  EXPECT_TRUE(van->IsComplete());
  ASSERT_NE(Phone(), nullptr);  // the empty line shows no row, so the panel empties
  ASSERT_EQ(Phone()->listElementPhoneCar.size(), 3u);
  const ElementPhoneOrder* empty = Phone()->listElementPhoneCar[0].Get();
  EXPECT_TRUE(empty->isDone);
  EXPECT_FLOAT_EQ(empty->imgProcess->fillAmount, 1.0f);
  EXPECT_EQ(empty->txtQuantity->text, "0/0");
  EXPECT_EQ(Phone()->listElementPhoneCar[1]->txtQuantity->text, "3/2");
  EXPECT_TRUE(Phone()->listElementPhoneCar[1]->isDone);
  EXPECT_TRUE(IsShown(Phone()->btCollect->gameObject()));
}

TEST_F(VanTest, AVanWhoseTimeRunsOutDrivesOffUnpaidWithItsCargoAndTheNextVanIsTimed) {
  LoadVan();
  Park({{kEgg, 3, 0}}, 120, 2);
  van->PushItem(ItemController::Live()->BorrowItem(ItemType::TRUNG_GA));
  UIManager::Instance()->LoadUI(UIKey::PHONE_ORDER, true, false);
  ASSERT_NE(Phone(), nullptr);
  const double before = GameData::userData.money;
  RunFor(2.2);
  EXPECT_TRUE(van->IsLeaving());
  EXPECT_TRUE(van->GetNeedItems().empty());
  RunFor(2.1);
  EXPECT_FALSE(van->gameObject()->activeSelf());
  EXPECT_EQ(Phone(), nullptr);
  EXPECT_EQ(LentVanGoods(), 0);
  EXPECT_EQ(GameData::userData.money, before);
  EXPECT_TRUE(map->ltDescrCar.isActive());
}

// ---- a van order kept in the map save --------------------------------------------------

class VanSaveTest : public VanTest {
protected:
  void LoadWithVan(const std::string& car) {
    std::ofstream(dir / "OneLoop.corlan", std::ios::binary)
        << R"({"mapName":"OneLoop","locations":[)"
           R"({"index":0,"isUnlock":true,"isBuildActive":false,"currentPrice":0,"stackLevel":0,"speedLevel":0},)"
           R"({"index":1,"isUnlock":true,"isBuildActive":false,"currentPrice":0,"stackLevel":0,"speedLevel":0},)"
           R"({"index":2,"isUnlock":true,"isBuildActive":false,"currentPrice":0,"stackLevel":0,"speedLevel":0}],)"
           R"("car":)" + car + "}";
    shelf = nullptr;  // the last map's, if any, goes with it
    desk = nullptr;
    map = nullptr;
    Load(false);
    van = map->_cars[0].Get();
    RunFor(0.5);
  }
};

TEST_F(VanSaveTest, ARestoredOrderLoadsItsCargoAgainAndStillNeedsTheRest) {
  LoadWithVan(R"({"index":0,"time":300,"price":90,"tasks":[{"idItem":4,"max":3,"current":2},{"idItem":23,"max":1,"current":0}]})");
  ASSERT_TRUE(van->gameObject()->activeSelf());
  EXPECT_EQ(van->current, 2);
  ASSERT_EQ(van->items.size(), 2u);
  for (size_t k = 0; k < van->items.size(); ++k) EXPECT_EQ(van->items[k]->transform()->parent(), van->positions[k].Get());
  EXPECT_EQ(Shown(van->uiLocation->uiItems[0]), "2/3");
  EXPECT_EQ(van->GetNeedItems(), (std::vector<ItemType>{ItemType::TRUNG_GA, ItemType::BANH_MY}));
  EXPECT_EQ(van->money, 90);
  EXPECT_NEAR(van->timeRemain, 300.0f - 0.5f, 0.1f);
  EXPECT_EQ(van->GetTaskSave()[0].current, 2);
}

TEST_F(VanSaveTest, ARestoredOrderThatCannotBeRightDropsThatVanAndTheRestOfTheMapLoads) {
  const char* kOrders[] = {
      R"([{"idItem":999,"max":3,"current":0}])",                                    // unknown goods
      R"([{"idItem":1,"max":3,"current":0}])",                                      // money is not goods
      R"([{"idItem":4,"max":-2,"current":0}])",                                     // a negative amount
      R"([{"idItem":4,"max":5000000,"current":0}])",                                // a huge amount
      R"([{"idItem":4,"max":3,"current":-1}])",                                     // negative loaded
      R"([{"idItem":4,"max":3,"current":4}])",                                      // loaded above ordered
      R"([{"idItem":4,"max":3,"current":0},{"idItem":4,"max":1,"current":0}])",    // goods twice
  };
  for (const char* order : kOrders) {
    SCOPED_TRACE(order);
    LoadWithVan(std::string(R"({"index":0,"time":300,"price":90,"tasks":)") + order + "}");
    EXPECT_FALSE(van->gameObject()->activeSelf());
    EXPECT_EQ(LentVanGoods(), 0);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(map->_locations[i]->gameObject()->activeSelf()) << i;
  }
}

}  // namespace
}  // namespace sf::test
