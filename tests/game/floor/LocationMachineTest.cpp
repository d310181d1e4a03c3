/*
 * Measures when machines make their goods and what they need for it, using game time and not the
 * wall clock. A field works from its timer alone, while a fryer first needs a potato pushed in,
 * waits for it to land, uses it up and then puts out fries. TimeToReach steps the game a frame at
 * a time until the output holds a given count, so expected times carry a frame or two of
 * tolerance. Level tests write the global user data first, because a machine reads it when it is
 * switched on or told of an upgrade.
 */
#include <gtest/gtest.h>

#include "game/core/EventDispatcher.h"
#include "game/floor/LocationMachine.h"
#include "engine/ui/Text.h"
#include "game/presentation/CropRows.h"
#include "game/ui/UILocation.h"
#include "game/ui/UILocationItem.h"
#include "tests/support/FloorFixture.h"

namespace sf::test {
namespace {

class LocationMachineTest : public FloorTest {
protected:
  // Game time at which the output first holds n products (or -1 within the limit).
  double TimeToReach(LocationMachine* m, int n, double limit = 40) {
    // The count is read after each step, so the answer can be up to a frame late; a result of -1
    // fails the comparisons made with it.
    const double end = Time::time + limit;
    while (Time::time < end) {
      Frames();
      if (m->product.CountItem() >= n) return Time::time;
    }
    return -1;
  }
  // An upgradable machine at slot 0 of map 0 with these levels.
  void Levels(int stack, int speed) {
    // The lists get a single entry, so this suits a machine whose name starts with 0; the data is
    // global and has to be set before the machine loads.
    GameData::userData.mapCurrent = 0;
    GameData::userData.dataUpgradeMaps.resize(1);
    auto& m = GameData::userData.dataUpgradeMaps[0];
    m.levelStackMachines = {stack};
    m.levelSpeedMachines = {speed};
    m.openMachines = {false};
  }
};

TEST_F(LocationMachineTest, AFieldFillsItsOutputOnItsTimerAndStopsWhenFull) {
  auto* field = Place<LocationMachine>("templates/locations/Field", "0_Field");
  ASSERT_NE(field, nullptr);
  const double t0 = Time::time;
  std::vector<double> at;
  for (int n = 1; n <= 4; ++n) at.push_back(TimeToReach(field, n));
  // The first product two frames after the start plus the making time, then one every
  // making time plus a frame.
  EXPECT_NEAR(at[0] - t0, 5.0 + 2.0 / 60, 1.5 / 60);
  for (int n = 1; n < 4; ++n) EXPECT_NEAR(at[n] - at[n - 1], 5.0 + 1.0 / 60, 1.5 / 60);
  // Four making times with a full output: a timer that kept going would have overfilled it by now.
  RunFor(20);
  EXPECT_EQ(field->product.CountItem(), 4);
  EXPECT_FALSE(field->ieWaitMakeProduct.isRunning());
  EXPECT_EQ(field->MaxProductCanMake(), 4);
  // Each product flew from the machine point into its slot and rests on its anchor.
  for (int k = 0; k < 4; ++k) {
    ItemBase* item = field->product.items[size_t(k)].Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->_itemType, ItemType::KHOAI_TAY);
    EXPECT_EQ(item->transform()->parent(), field->product.Anchor(k));
  }
  // Taking one starts production again; the next product comes a making time later.
  ItemBase* taken = field->PopItem();
  // The item taken is the one on the last anchor, so stacks empty from the end. It still hangs
  // there right after PopItem, which leaves moving it to the caller.
  ASSERT_EQ(taken, field->product.Anchor(3)->GetChild(0)->gameObject()->GetComponent<ItemBase>());
  const double t1 = Time::time;
  // The stopped production starts over, so the wait has the same two extra frames as the very
  // first product, not the single one between products.
  EXPECT_NEAR(TimeToReach(field, 4) - t1, 5.0 + 2.0 / 60, 1.5 / 60);
}

TEST_F(LocationMachineTest, SpeedLevelsAndTheBoosterShortenTheMakingTimeAndStackLevelsAddPlaces) {
  // From 5 s, each speed level takes off half a second: level 2 gives 4 and level 4 gives 3, which
  // the booster brings down to 2. Each stack level adds two places to the basic 4, so level 3
  // gives 10.
  struct Case { int stack, speed; bool boosted; float seconds; int places; };
  for (const Case& c : {Case{0, 2, false, 4.0f, 4}, Case{3, 4, false, 3.0f, 10}, Case{1, 4, true, 2.0f, 6}}) {
    Levels(c.stack, c.speed);
    GameData::userData.timeBonusSpeedMachine = c.boosted ? 30.0f : 0.0f;
    auto* field = Place<LocationMachine>("templates/locations/Field", "0_Field");
    // Levels are read on activation, so isUpdate has to be set while the machine is off and take
    // effect when it comes back on.
    field->gameObject()->SetActive(false);
    field->isUpdate = true;
    field->gameObject()->SetActive(true);
    EXPECT_EQ(field->product.curentMax, c.places);
    // Timing runs from the first product to the second, which keeps the extra start-up frame out
    // of the measurement.
    const double t0 = TimeToReach(field, 1);
    EXPECT_NEAR(TimeToReach(field, 2) - t0, c.seconds + 1.0 / 60, 1.5 / 60) << c.speed << " " << c.boosted;
    Destroy(field->gameObject());
    // Gives the destruction a frame to go through before the next case places a machine of the
    // same name.
    Frames();
  }
}

TEST_F(LocationMachineTest, AnUpgradePostedOnTheBusReloadsEveryUpgradableMachine) {
  Levels(0, 0);
  auto* field = Place<LocationMachine>("templates/locations/Field", "0_Field");
  field->gameObject()->SetActive(false);
  field->isUpdate = true;
  field->gameObject()->SetActive(true);
  EXPECT_EQ(field->product.curentMax, 4);
  // Changing the data alone does nothing to a running machine. The event makes it reload at once,
  // without a frame, and level 2 gives 4 + 2 * 2 = 8 places.
  GameData::userData.dataUpgradeMaps[0].levelStackMachines[0] = 2;
  EventDispatcher::Instance()->PostEvent(EventID::UPDATE_MACHINE, field);
  EXPECT_EQ(field->product.curentMax, 8);
}

TEST_F(LocationMachineTest, TheFryerTakesAPotatoAndMakesFriesAfterItLands) {
  auto* fryer = Place<LocationMachine>("templates/locations/Machine", "1_Fryer");
  ASSERT_NE(fryer, nullptr);
  Frames();
  EXPECT_EQ(fryer->GetNeedItems(), std::vector<ItemType>{ItemType::KHOAI_TAY});
  EXPECT_EQ(fryer->GetNeedMaterials(), (std::vector<ItemNeed>{{ItemType::KHOAI_TAY, 4}}));
  ItemBase* fries = Carried(ItemType::KHOAI_TAY_CHIEN);
  fryer->PushItem(fries);  // not an input of the fryer: ignored
  EXPECT_EQ(fryer->materials[0].CountItem(), 0);
  EXPECT_FALSE(fries->isMoving);

  ItemBase* potato = Carried(ItemType::KHOAI_TAY);
  fryer->PushItem(potato);
  // The slot is taken at the moment of the push, before the potato arrives, so the need drops from
  // 4 to 3 and a second push cannot claim the same place.
  EXPECT_EQ(fryer->materials[0].items[0].Get(), potato);
  EXPECT_EQ(fryer->GetNeedMaterials(), (std::vector<ItemNeed>{{ItemType::KHOAI_TAY, 3}}));
  EXPECT_EQ(fryer->MaxProductCanMake(), 1);
  RunFor(0.2);  // still flying: never consumed before it lands
  EXPECT_EQ(fryer->materials[0].items[0].Get(), potato);
  RunFor(0.1);
  const double landed = Time::time;
  // Making starts at the landing: counted from the push instead, the fries would come about 0.3 s
  // earlier and miss the lower bound.
  EXPECT_EQ(TimeToReach(fryer, 1) - landed > 4.9, true);
  EXPECT_LT(Time::time - landed, 5.1);
  EXPECT_EQ(fryer->materials[0].CountItem(), 0);
  EXPECT_FALSE(potato->isUsing);  // the potato went back to its pool once inside
  RunFor(0.3);
  ASSERT_EQ(fryer->GetProductItems().size(), 1u);
  EXPECT_EQ(fryer->GetProductItems()[0]->_itemType, ItemType::KHOAI_TAY_CHIEN);
  // Three more make three more, one every making time and a frame.
  for (int i = 0; i < 3; ++i) fryer->PushItem(Carried(ItemType::KHOAI_TAY));
  // Three making times and their frames come to about 15.05 s, which leaves nearly a second of the
  // limit for the flight; a timeout gives -1 and fails.
  EXPECT_GT(TimeToReach(fryer, 4, 16), 0);
}

TEST_F(LocationMachineTest, ThePanelCountsTheInputsAndReusesItsRowsOnTheNextLoad) {
  auto* fryer = Place<LocationMachine>("templates/locations/Machine", "1_Fryer");
  Frames();
  UILocation* panel = fryer->uiLocation.Get();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->uiItems.size(), 1u);
  EXPECT_EQ(panel->uiItems[0]->itemType, ItemType::KHOAI_TAY);
  EXPECT_EQ(panel->uiItems[0]->txtNumber->text, "0/4");
  fryer->PushItem(Carried(ItemType::KHOAI_TAY));
  EXPECT_EQ(panel->uiItems[0]->txtNumber->text, "1/4");
  panel->SetNumber(ItemType::CACHUA, 9, 9);  // goods without a row: nothing changes
  EXPECT_EQ(panel->uiItems[0]->txtNumber->text, "1/4");
  // Two stacks, then one: the second row stays hidden and is reused later.
  ItemPosition tomato = Stack(ItemType::CACHUA, 4, 10);
  // Loading a second stack adds a row for it. Going back to one stack hides that row but keeps it
  // in the list, so the size stays 2 while HasItem no longer finds the tomato.
  panel->LoadItem(std::vector<ItemPosition>{fryer->materials[0], tomato});
  ASSERT_EQ(panel->uiItems.size(), 2u);
  EXPECT_EQ(panel->uiItems[1]->txtNumber->text, "0/10");
  EXPECT_TRUE(panel->HasItem(ItemType::CACHUA));
  panel->LoadItem(fryer->materials);
  EXPECT_EQ(panel->uiItems.size(), 2u);
  EXPECT_FALSE(panel->uiItems[1]->gameObject()->activeSelf());
  EXPECT_FALSE(panel->HasItem(ItemType::CACHUA));
  panel->HideItem(ItemType::KHOAI_TAY);
  // The potato row was the last one showing, so hiding it hides the whole content area too.
  EXPECT_FALSE(panel->goItemContent->activeSelf());
}

TEST_F(LocationMachineTest, AMachineWithAnEmptyInputMakesNothing) {
  auto* oven = Place<LocationMachine>("templates/locations/Machine", "5_Oven");
  // The second input is added while the oven is off, so that it starts up with both inputs in
  // place.
  oven->gameObject()->SetActive(false);
  ItemPosition second = oven->materials[0];
  second.itemType = ItemType::CACHUA;
  oven->materials.push_back(second);
  oven->gameObject()->SetActive(true);
  Frames();
  for (int i = 0; i < 3; ++i) oven->PushItem(Carried(ItemType::KHOAI_TAY));
  // Longer than a flight and a making time together, so an oven content with potatoes alone would
  // have made something.
  RunFor(8);
  EXPECT_EQ(oven->product.CountItem(), 0);
  EXPECT_EQ(oven->materials[0].CountItem(), 3);
  // The scarcest input sets the limit: three potatoes and no tomato allow nothing.
  EXPECT_EQ(oven->MaxProductCanMake(), 0);
  EXPECT_FALSE(oven->IsProductHaveSlotBlank(0));
  EXPECT_TRUE(oven->IsProductHaveSlotBlank(20));  // slots beyond the list are skipped
}

TEST_F(LocationMachineTest, TheCropRowsGrowWithTheFieldsProduction) {
  auto* field = Place<LocationMachine>("templates/locations/Field", "0_Field");
  auto* rows = field->GetComponent<CropRows>();
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->rows.size(), 4u);
  RunFor(0.5);
  const float early = rows->rows[0]->localScale().y;
  // Half a second and two more make 2.5 s, half of the 5 s making time, so the rows should stand
  // midway between their lowest and highest size.
  RunFor(2.0);
  const float half = rows->rows[0]->localScale().y;
  EXPECT_LT(early, half);
  EXPECT_NEAR(half, rows->minHeight + (rows->maxHeight - rows->minHeight) * 0.5f, 0.05f);
  // Four products take about 20 s, so the output has been full for a while and the height must be
  // exactly the maximum.
  RunFor(40);  // full: the rows stay ripe
  EXPECT_FLOAT_EQ(rows->rows[0]->localScale().y, rows->maxHeight);
}

}  // namespace
}  // namespace sf::test
