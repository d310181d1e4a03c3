#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/assets/SceneManager.h"
#include "game/autoplay/ItemLedger.h"
#include "game/floor/LocationMachine.h"
#include "game/floor/LocationNone.h"
#include "game/autoplay/PlayChecks.h"
#include "game/floor/LocationShelves.h"
#include "game/presentation/FloorTrader.h"
#include "tests/support/FloorFixture.h"
#include "tests/support/FloorMapTest.h"
#include "tests/support/OneLoopFixture.h"

namespace sf::test {
namespace {

using Place = ItemLedger::Place;

bool Mentions(const ItemLedger& ledger, const std::string& words) {
  for (const std::string& p : ledger.problems)
    if (p.find(words) != std::string::npos) return true;
  return false;
}

// ---- the one-loop map: field, shelf, desk, customers and the player serving ------------

TEST_F(OneLoopTest, ALoopOfTradesKeepsEveryLentItemInExactlyOnePlace) {
  Load();
  ASSERT_TRUE(WalkPlayerTo(ServingSpot()));
  std::set<Place> seen;
  int checks = 0;
  for (int i = 0; i < 40 * 60; ++i) {
    Frame();
    if (i % 5) continue;
    const ItemLedger ledger = ItemLedger::Take();
    ASSERT_TRUE(ledger.IsBalanced()) << "after " << Time::time << " s\n" << ledger.Report();
    for (const ItemLedger::Entry& e : ledger.entries) seen.insert(e.place);
    ASSERT_EQ(ledger.Lent(), LentCopies());
    ++checks;
  }
  EXPECT_GE(served, 3);
  // The loop really ran through every holder of goods, boxes and money.
  for (Place p : {Place::Stack, Place::Carried, Place::Box, Place::Counter, Place::MoneyPile, Place::Flight})
    EXPECT_TRUE(seen.count(p)) << ItemLedger::PlaceName(p);
  EXPECT_FALSE(seen.count(Place::Lost));

  // A potato taken off the shelf and dropped by nobody is reported, by type and name.
  ItemBase* dropped = nullptr;
  for (int i = 0; i < 600 && !dropped; ++i) {
    Frame();
    dropped = shelf->PopItem();
  }
  ASSERT_NE(dropped, nullptr);
  isKeepingShelfFilled = false;
  Frame();
  const ItemLedger ledger = ItemLedger::Take();
  EXPECT_FALSE(ledger.IsBalanced());
  EXPECT_EQ(ledger.At(Place::Lost), 1);
  EXPECT_EQ(ledger.counts.at(ItemType::KHOAI_TAY).at[static_cast<size_t>(Place::Lost)], 1);
  EXPECT_TRUE(Mentions(ledger, "KHOAI_TAY '" + dropped->gameObject()->name + "' is lost")) << ledger.Report();
  EXPECT_NE(ledger.Report().find("lost 1"), std::string::npos) << ledger.Report();
}

// ---- the test floor: a field, a fryer, a shelf and a trash bin with a trader ------------

class LedgerMapTest : public FloorMapTest {
protected:
  void Load() {
    ASSERT_TRUE(SceneManager::LoadSceneFileNow(SHOPFLOOR_TEST_DIR "/data/floor/FloorTest.json"))
        << SceneManager::lastError();
    map = GamePlayController::Live();
    ASSERT_NE(map, nullptr);
    for (int i = 0; i < 10 && !map->allowSaveGame; ++i) Frames();
    field = dynamic_cast<LocationMachine*>(map->_locations[0].Get());
    fryer = dynamic_cast<LocationMachine*>(map->_locations[1].Get());
    shelf = dynamic_cast<LocationShelves*>(map->_locations[2].Get());
    ASSERT_TRUE(field && fryer && shelf);
  }

public:
  GamePlayController* map = nullptr;
  LocationMachine* field = nullptr;
  LocationMachine* fryer = nullptr;
  LocationShelves* shelf = nullptr;
};

TEST_F(LedgerMapTest, GoodsTradedThroughTheFryerToTheShelfAndTheTrashAddUp) {
  Load();
  std::set<Place> seen;
  for (int i = 0; i < 45 * 60; ++i) {
    Frames();
    if (i % 7) continue;
    const ItemLedger ledger = ItemLedger::Take();
    ASSERT_TRUE(ledger.IsBalanced()) << "after " << Time::time << " s\n" << ledger.Report();
    for (const ItemLedger::Entry& e : ledger.entries) seen.insert(e.place);
  }
  EXPECT_TRUE(seen.count(Place::Stack));
  EXPECT_TRUE(seen.count(Place::Flight));  // into the fryer, into the trash
  EXPECT_GT(shelf->product.CountItem(), 0);
}

// Each fault a holder can make, done to a running floor, and the words that report it.
TEST_F(LedgerMapTest, EachWayOfLosingOrDoublingAnItemIsReported) {
  struct Case {
    const char* name;
    std::function<void(LedgerMapTest&)> fault;
    const char* words;
  };
  const Case cases[] = {
      {"dropped", [](LedgerMapTest& t) { t.field->PopItem(); }, "is lost: lent, at rest under"},
      {"given back from a stack",
       [](LedgerMapTest& t) {
         for (Ref<ItemBase>& item : t.field->product.items)
           if (item) {
             item->GiveBack();
             return;
           }
       },
       "which is back in its pool"},
      {"in two stacks",
       [](LedgerMapTest& t) {
         ItemBase* potato = nullptr;
         for (Ref<ItemBase>& item : t.field->product.items)
           if (item) potato = item.Get();
         t.fryer->materials[0].items[static_cast<size_t>(t.fryer->materials[0].GetIndexEmpty())] = potato;
       },
       "is in two places"},
      {"in another goods' stack",
       [](LedgerMapTest& t) {
         ItemBase* potato = t.field->PopItem();
         t.shelf->product.items[static_cast<size_t>(t.shelf->product.GetIndexEmpty())] = potato;
       },
       "is a stack of KHOAI_TAY_CHIEN but keeps KHOAI_TAY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    FindObjectOfType<FloorTrader>()->SetEnabled(false);
    RunFor(4 * (field->timeMaking + 0.05) + 0.5);  // the field's output fills
    ASSERT_GT(field->product.CountItem(), 1);
    ASSERT_TRUE(ItemLedger::Take().IsBalanced()) << ItemLedger::Take().Report();
    c.fault(*this);
    const ItemLedger ledger = ItemLedger::Take();
    EXPECT_TRUE(Mentions(ledger, c.words)) << ledger.Report();
  }
}

// ---- lingering: money on the floor, items on their way back ------------------------------

TEST_F(FloorTest, MoneyLeftOnTheFloorOrAnItemThatNeverGoesBackIsLostOnceItLingers) {
  ItemBase* money = Carried(ItemType::MONEY);
  money->transform()->SetParent(controller->transItemMove.Get(), true);
  ItemWatch watch;
  watch.floorSeconds = 5;
  ItemLedger ledger = ItemLedger::Take(*items);
  EXPECT_TRUE(ledger.IsBalanced()) << ledger.Report();
  EXPECT_EQ(ledger.At(Place::Floor), 1);
  EXPECT_TRUE(watch.Check(ledger, 0).empty());
  EXPECT_TRUE(watch.Check(ItemLedger::Take(*items), 4.9).empty());
  const std::vector<std::string> late = watch.Check(ItemLedger::Take(*items), 5.1);
  ASSERT_EQ(late.size(), 1u);
  EXPECT_NE(late[0].find("lying on the floor"), std::string::npos) << late[0];

  // Lent again in between: a new lending starts a new wait.
  money->GiveBack();
  ItemBase* again = Carried(ItemType::MONEY);
  ASSERT_EQ(again, money);
  again->transform()->SetParent(controller->transItemMove.Get(), true);
  EXPECT_TRUE(watch.Check(ItemLedger::Take(*items), 6).empty());

  // Switched off without its pool taking it back: returning, then lost.
  ItemBase* potato = Carried(ItemType::KHOAI_TAY);
  potato->isUsing = false;
  potato->gameObject()->SetActive(false);  // off while not lent: no return is planned
  potato->isUsing = true;
  EXPECT_EQ(ItemLedger::Take(*items).At(Place::Returning), 1);
  EXPECT_TRUE(watch.Check(ItemLedger::Take(*items), 6.2).empty());
  const std::vector<std::string> stale = watch.Check(ItemLedger::Take(*items), 7);
  ASSERT_FALSE(stale.empty());
  EXPECT_NE(stale.back().find("not back in its pool"), std::string::npos) << stale.back();
}

}  // namespace
}  // namespace sf::test

namespace sf::test {
namespace {

// ---- a store run by hired staff ---------------------------------------------------------

class StaffLedgerTest : public FloorMapTest {};

TEST_F(StaffLedgerTest, AStoreRunByItsFarmerShelfWorkerAndCashierKeepsEveryItemInOnePlace) {
  ASSERT_TRUE(SceneManager::LoadSceneFileNow(SHOPFLOOR_TEST_DIR "/data/staff/StaffFloor.json"))
      << SceneManager::lastError();
  GamePlayController* map = GamePlayController::Live();
  ASSERT_NE(map, nullptr);
  for (int i = 0; i < 10 && !map->allowSaveGame; ++i) Frames();
  int hired = 0;
  for (const Ref<LocationBase>& l : map->_locations)
    if (auto* slot = dynamic_cast<LocationNone*>(l.Get())) {
      slot->gameObject()->SetActive(true);
      ++hired;
    }
  ASSERT_EQ(hired, 3);
  auto* checks = GameObject::Create("PlayChecks")->AddComponent<PlayChecks>();
  std::set<Place> seen;
  for (int i = 0; i < 90 * 60; ++i) {
    Frames();
    if (i % 10) continue;
    const ItemLedger ledger = ItemLedger::Take();
    ASSERT_TRUE(ledger.IsBalanced()) << "after " << Time::time << " s\n" << ledger.Report();
    for (const ItemLedger::Entry& e : ledger.entries) seen.insert(e.place);
  }
  EXPECT_TRUE(checks->problems.empty()) << ::testing::PrintToString(checks->problems);
  for (Place p : {Place::Stack, Place::Carried, Place::Flight}) EXPECT_TRUE(seen.count(p)) << ItemLedger::PlaceName(p);
}

}  // namespace
}  // namespace sf::test
