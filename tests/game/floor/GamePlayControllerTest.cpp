#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "game/core/GameData.h"
#include "game/floor/FileHelper.h"
#include "game/floor/LocationBuild.h"
#include "game/floor/LocationCar.h"
#include "game/floor/LocationMachine.h"
#include "game/floor/LocationNone.h"
#include "game/floor/LocationShelves.h"
#include "game/floor/LocationTrash.h"
#include "game/floor/SaveGame.h"
#include "game/presentation/FloorTrader.h"
#include "tests/support/AdFakes.h"
#include "tests/support/FloorFixture.h"
#include "tests/support/FloorMapTest.h"

namespace sf::test {
namespace {

// The test map of tests/data/floor: a field, a fryer, a fries shelf, a trash bin and a
// staff slot, each with a build spot, one van spot, and a trader that moves goods.
class TestMapTest : public FloorMapTest {
protected:
  GamePlayController* map = nullptr;

  // Loads the map and runs until it is restored (the trader stopped unless asked for).
  void Load(bool isTrading = false) {
    ASSERT_TRUE(SceneManager::LoadSceneFileNow(SHOPFLOOR_TEST_DIR "/data/floor/FloorTest.json"))
        << SceneManager::lastError();
    map = GamePlayController::Live();
    ASSERT_NE(map, nullptr);
    if (!isTrading) Trader()->SetEnabled(false);
    for (int i = 0; i < 10 && !map->allowSaveGame; ++i) Frames();
    ASSERT_TRUE(map->allowSaveGame);
  }
  FloorTrader* Trader() { return FindObjectOfType<FloorTrader>(); }
  template <class T> T* At(size_t i) { return dynamic_cast<T*>(map->_locations[i].Get()); }
  std::filesystem::path SaveFile() const { return dir / "FloorTest.corlan"; }
  std::string SavedText() const {
    std::ifstream in(SaveFile());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteSave(const std::string& text) { std::ofstream(SaveFile(), std::ios::binary) << text; }
  int PooledCopies() const {
    int n = 0;
    for (auto& [type, pool] : ItemController::Live()->_dictPools) n += pool ? int(pool->pool.size()) : 0;
    return n;
  }
};

// ---- the floor driven by a scripted trader --------------------------------------------

TEST_F(TestMapTest, AScriptedTraderMovesGoodsFromTheFieldThroughTheFryerToTheShelfAndTheTrash) {
  Load();
  auto* field = At<LocationMachine>(0);
  auto* fryer = At<LocationMachine>(1);
  auto* shelf = At<LocationShelves>(2);
  auto* trash = At<LocationTrash>(3);
  ASSERT_TRUE(field && fryer && shelf && trash);
  // The field fills its output on its timer and stops when full.
  RunFor(4 * (field->timeMaking + 0.05) + 0.5);
  EXPECT_EQ(field->product.CountItem(), 4);
  RunFor(3);
  EXPECT_EQ(field->product.CountItem(), 4);
  EXPECT_FALSE(field->ieWaitMakeProduct.isRunning());

  // The fryer takes a potato and makes fries; the shelf takes fries but not potatoes.
  ItemBase* potato = field->PopItem();
  shelf->PushItem(potato);
  EXPECT_EQ(shelf->product.CountItem(), 0);
  potato->GiveBack();  // refused goods stay with whoever carries them
  fryer->PushItem(field->PopItem());
  RunFor(0.3 + fryer->timeMaking + 0.4);
  ASSERT_EQ(fryer->product.CountItem(), 1);
  shelf->PushItem(fryer->PopItem());
  RunFor(0.3);
  EXPECT_TRUE(shelf->IsHaveProduct());
  trash->PushItem(shelf->PopItem());
  RunFor(0.2);
  EXPECT_FALSE(shelf->IsHaveProduct());

  // Goods keep moving for a minute; once the pools have what the floor needs, no item is
  // made or destroyed, and what is not on a stack or in flight is back in its pool.
  Trader()->SetEnabled(true);
  RunFor(40);
  const int copies = PooledCopies();
  const size_t objects = engine.objectCount();
  RunFor(30);
  EXPECT_EQ(PooledCopies(), copies);
  EXPECT_EQ(engine.objectCount(), objects);
  EXPECT_GT(shelf->product.CountItem(), 0);
  int onStacks = 0;
  for (LocationMachine* m : {field, fryer}) {
    onStacks += m->product.CountItem();
    for (auto& input : m->materials) onStacks += input.CountItem();
  }
  onStacks += shelf->product.CountItem();
  Trader()->SetEnabled(false);
  RunFor(fryer->timeMaking + 1);  // flights land, the fryer finishes what it holds
  int lent = 0;
  for (auto& [type, pool] : ItemController::Live()->_dictPools)
    for (auto& copy : pool->pool) lent += copy->isUsing ? 1 : 0;
  int held = 0;
  for (LocationMachine* m : {field, fryer}) {
    held += m->product.CountItem();
    for (auto& input : m->materials) held += input.CountItem();
  }
  held += shelf->product.CountItem();
  EXPECT_EQ(lent, held);
  EXPECT_GT(onStacks, 0);
}

// ---- the map save file -----------------------------------------------------------------

TEST_F(TestMapTest, AMapSaveAfterAScriptedGameHasTheExactTextAndReadsBackTheMap) {
  Load();
  // Location 3 (the trash) is not built: its spot shows 12 of 30 still to pay.
  At<LocationBase>(3)->gameObject()->SetActive(false);
  map->_builds[3]->gameObject()->SetActive(true);
  map->_builds[3]->SetMoney(12);
  map->_builds[4]->SetMoney(-1);  // a hidden spot built by video
  At<LocationBase>(4)->gameObject()->SetActive(false);
  auto* staff = At<LocationNone>(4);
  staff->stackLevel = 2;
  staff->speedLevel = 1;
  for (ItemType t : {ItemType::KHOAI_TAY_CHIEN, ItemType::KHOAI_TAY, ItemType::KHOAI_TAY_CHIEN}) map->AddItemBuyed(t);
  LocationCar* van = map->_cars[0].Get();
  van->gameObject()->SetActive(true);
  van->InitLocationCar({{18, 3, 1}, {3, 2, 0}}, 150, 12, false);
  map->SaveGame();
  EXPECT_EQ(SavedText(),
            R"({"mapName":"FloorTest","locations":[)"
            R"({"index":0,"isUnlock":true,"isBuildActive":false,"currentPrice":0,"stackLevel":0,"speedLevel":0},)"
            R"({"index":1,"isUnlock":true,"isBuildActive":false,"currentPrice":0,"stackLevel":0,"speedLevel":0},)"
            R"({"index":2,"isUnlock":true,"isBuildActive":false,"currentPrice":0,"stackLevel":0,"speedLevel":0},)"
            R"({"index":3,"isUnlock":false,"isBuildActive":true,"currentPrice":12,"stackLevel":0,"speedLevel":0},)"
            R"({"index":4,"isUnlock":false,"isBuildActive":false,"currentPrice":-1,"stackLevel":0,"speedLevel":0}],)"
            R"("items":[{"id":18,"number":2},{"id":3,"number":1}],)"
            R"("staffs":[{"index":4,"idUpdate":0,"stackLevel":2,"speedLevel":1}],)"
            R"("car":{"index":0,"time":12,"price":150,"tasks":[{"idItem":18,"max":3,"current":1},{"idItem":3,"max":2,"current":0}]}})");

  Load();  // the map again, from its save
  EXPECT_TRUE(map->_builds[3]->gameObject()->activeSelf());
  EXPECT_EQ(map->_builds[3]->money, 12);
  EXPECT_FALSE(map->_builds[4]->gameObject()->activeSelf());
  EXPECT_EQ(map->_builds[4]->money, 250);  // a video spot reads back at its design price
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(map->_locations[i]->gameObject()->activeSelf());
    EXPECT_FALSE(map->_builds[i]->gameObject()->activeSelf());
  }
  EXPECT_EQ(At<LocationNone>(4)->stackLevel, 2);
  EXPECT_EQ(At<LocationNone>(4)->speedLevel, 1);
  EXPECT_EQ(map->ItemsSold(ItemType::KHOAI_TAY_CHIEN), 2);
  EXPECT_EQ(map->ItemsSold(ItemType::KHOAI_TAY), 1);
  EXPECT_EQ(map->productItems, std::vector<ItemType>{ItemType::KHOAI_TAY_CHIEN});
  EXPECT_EQ(map->countCustomer, 1);
  ASSERT_TRUE(map->_cars[0]->gameObject()->activeSelf());
  EXPECT_EQ(map->_cars[0]->money, 150);
  EXPECT_NEAR(map->_cars[0]->timeRemain, 12.0f, 0.2f);
  ASSERT_EQ(map->_cars[0]->GetTaskSave().size(), 2u);
  EXPECT_EQ(map->_cars[0]->GetTaskSave()[0].current, 1);
  // New sales come after the restored ones, in the order their types were first sold.
  map->AddItemBuyed(ItemType::TRUNG_GA);
  map->AddItemBuyed(ItemType::KHOAI_TAY);
  map->SaveGame();
  EXPECT_NE(SavedText().find(R"("items":[{"id":18,"number":2},{"id":3,"number":2},{"id":4,"number":1}])"),
            std::string::npos);
}

TEST_F(TestMapTest, ASaveWithAByteOrderMarkAndUnknownKeysIsRead) {
  WriteSave("\xEF\xBB\xBF" R"({"mapName":"FloorTest","extra":1,"locations":[{"isUnlock":false,"isBuildActive":true,"currentPrice":7}],"car":{"index":0,"time":0,"price":5,"tasks":[]}})");
  Load();
  EXPECT_TRUE(map->_builds[0]->gameObject()->activeSelf());
  EXPECT_EQ(map->_builds[0]->money, 7);
  EXPECT_FALSE(map->_cars[0]->gameObject()->activeSelf());  // an expired order is gone
  EXPECT_FALSE(std::filesystem::exists(dir / "FloorTest.corlan.bad"));
}

TEST_F(TestMapTest, ASaveTheMapCannotUseIsKeptAsideSaidOnceAndTheMapStartsAsOnFirstPlay) {
  const std::string good =
      R"({"mapName":"FloorTest","locations":[{"index":0,"isUnlock":false,"isBuildActive":true,"currentPrice":3,"stackLevel":0,"speedLevel":0}],"items":[{"id":3,"number":9}],"staffs":[],"car":null})";
  for (const std::string& bad :
       {good.substr(0, good.size() / 2),                                             // cut off
        std::string(R"({"mapName":"FloorTest","locations":"all","items":[{"id":3,"number":9}]})"),  // wrong type
        std::string(R"({"mapName":"FloorTest","items":[{"id":"3","number":9}]})"),   // wrong type inside
        std::string(R"([1,2,3])")}) {                                                 // not a record
    std::filesystem::remove(dir / "FloorTest.corlan.bad");
    WriteSave(bad);
    testing::internal::CaptureStderr();
    Load();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(map->ItemsSold(ItemType::KHOAI_TAY), 0) << bad;
    EXPECT_FALSE(map->_builds[0]->gameObject()->activeSelf()) << bad;
    EXPECT_EQ(map->_builds[0]->money, 5) << bad;
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << bad;
    std::ifstream kept(dir / "FloorTest.corlan.bad");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bad);
    // Said on standard error without the log, once.
    const std::string line = "it was kept as FloorTest.corlan.bad";
    const size_t at = said.find(line);
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find(line, at + 1), std::string::npos) << said;
  }
}

TEST_F(TestMapTest, AMapSaveThatCannotBeReadIsKeptAsideAndNotWrittenOver) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    bool (*isKept)(const fs::path&);
  };
  const Case cases[] = {
      {"a directory",
       [](const fs::path& p) {
         fs::create_directory(p);
         std::ofstream(p / "inside") << "kept";
       },
       [](const fs::path& p) { return fs::is_directory(p) && fs::exists(p / "inside"); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       [](const fs::path& p) { return fs::is_fifo(p); }},
      {"over the size a stored file may have",
       [](const fs::path& p) {
         std::ofstream(p) << R"({"items":[{"id":3,"number":9}]})";
         fs::resize_file(p, TextFile::maxReadBytes + 1);
       },
       [](const fs::path& p) { return fs::file_size(p) == TextFile::maxReadBytes + 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(SaveFile());
    testing::internal::CaptureStderr();
    Load();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("kept as FloorTest.corlan.bad"), std::string::npos) << said;
    EXPECT_TRUE(c.isKept(dir / "FloorTest.corlan.bad"));
    EXPECT_EQ(map->ItemsSold(ItemType::KHOAI_TAY), 0);
    // The next save is a file of its own beside the kept one.
    map->SaveGame();
    EXPECT_TRUE(fs::is_regular_file(SaveFile()));
    EXPECT_TRUE(c.isKept(dir / "FloorTest.corlan.bad"));
    fs::remove_all(dir / "FloorTest.corlan.bad");
    fs::remove(SaveFile());
  }
}

TEST_F(TestMapTest, PartsOfASaveThatDoNotFitTheMapAreDroppedAndTheRestIsApplied) {
  // Seven locations on a map of five (a scene with fewer locations after an update), a
  // van on a spot the map does not have, and sales of what is no goods.
  WriteSave(R"({"locations":[{"isUnlock":false,"isBuildActive":true,"currentPrice":3},{"isUnlock":true},)"
            R"({"isUnlock":true},{"isUnlock":false,"isBuildActive":true,"currentPrice":11},{"isUnlock":true},)"
            R"({"isUnlock":true},{"isUnlock":true}],"items":[{"id":3,"number":9},{"id":99,"number":4},)"
            R"({"id":1,"number":2},{"id":-1,"number":2}],"car":{"index":4,"time":30,"price":1,"tasks":[]}})");
  Load();
  EXPECT_TRUE(map->_builds[0]->gameObject()->activeSelf());
  EXPECT_EQ(map->_builds[0]->money, 3);
  EXPECT_EQ(map->_builds[3]->money, 11);
  EXPECT_TRUE(map->_locations[4]->gameObject()->activeSelf());
  EXPECT_EQ(map->ItemsSold(ItemType::KHOAI_TAY), 9);
  EXPECT_EQ(map->dictItemSaled.size(), 1u);
  EXPECT_FALSE(map->_cars[0]->gameObject()->activeSelf());
  EXPECT_FALSE(std::filesystem::exists(dir / "FloorTest.corlan.bad"));
  map->SaveGame();
  EXPECT_EQ(nlohmann::json::parse(SavedText())["locations"].size(), 5u);
}

TEST_F(TestMapTest, SavedNumbersAreHeldInTheirRangesSoNothingOverflows) {
  // Counts at the int's top, twice; a van order of the int's top in seconds and money
  // (its line is one the van can take: a line out of range drops the van, see the van's tests).
  std::string items;
  for (int i = 0; i < 2000; ++i) items += R"({"id":4,"number":1},)";
  WriteSave(R"({"items":[{"id":3,"number":2147483647},)" + items +
            R"({"id":3,"number":2147483647},{"id":18,"number":-5}],)"
            R"("locations":[{"isUnlock":false,"isBuildActive":true,"currentPrice":-2147483648}],)"
            R"("car":{"index":0,"time":2147483647,"price":2147483647,"tasks":[{"idItem":3,"max":4,"current":1}]}})");
  Load();
  EXPECT_EQ(map->ItemsSold(ItemType::KHOAI_TAY), ItemSaledSave::kMostSold);
  EXPECT_EQ(map->ItemsSold(ItemType::TRUNG_GA), 2000);  // one kind listed many times adds up
  EXPECT_EQ(map->ItemsSold(ItemType::KHOAI_TAY_CHIEN), 0);
  EXPECT_EQ(map->dictItemSaled.size(), 3u);
  map->AddItemBuyed(ItemType::KHOAI_TAY);
  EXPECT_EQ(map->ItemsSold(ItemType::KHOAI_TAY), ItemSaledSave::kMostSold);
  EXPECT_EQ(map->_builds[0]->money, 5);  // below a video spot's -1: the design price
  LocationCar* van = map->_cars[0].Get();
  ASSERT_TRUE(van->gameObject()->activeSelf());
  EXPECT_LE(van->timeRemain, 600.0f);
  EXPECT_LE(van->money, 1000000000);
  map->SaveGame();
  const nlohmann::json saved = nlohmann::json::parse(SavedText());
  EXPECT_LE(saved["car"]["time"].get<int>(), 600);
  EXPECT_EQ(saved["items"][0]["number"].get<int>(), ItemSaledSave::kMostSold);
}

TEST_F(TestMapTest, PausingDuringStartUpWritesNothingAndPausingLaterWritesTheMap) {
  ASSERT_TRUE(SceneManager::LoadSceneFileNow(SHOPFLOOR_TEST_DIR "/data/floor/FloorTest.json"));
  engine.SendApplicationPause(true);
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  Frames(5);
  ASSERT_TRUE(GamePlayController::Live()->allowSaveGame);
  engine.SendApplicationPause(true);
  EXPECT_TRUE(std::filesystem::exists(SaveFile()));
}

TEST_F(TestMapTest, AStaffEntryThatDoesNotFitIsSkippedAndTheOthersApply) {
  WriteSave(R"({"staffs":[{"index":0,"stackLevel":5,"speedLevel":5},{"index":9,"stackLevel":5},{"index":4,"idUpdate":7,"stackLevel":3,"speedLevel":2}]})");
  Load();
  EXPECT_EQ(At<LocationNone>(4)->stackLevel, 3);
  EXPECT_EQ(At<LocationNone>(4)->speedLevel, 2);
  EXPECT_EQ(At<LocationNone>(4)->idUpdate, 0);  // not read back
}

// ---- look-ups, lists, timers and the interstitial --------------------------------------

TEST_F(TestMapTest, TheNearestLocationOfAKindIsTheStrictlyNearestActiveOneEarlierOnTies) {
  Load();
  map->_locations[3]->_locationType = LocationType::MACHINE;  // a second "machine", the trash
  // field at (-6,0,2), fryer at (0,0,2), trash at (6,0,-3)
  EXPECT_EQ(map->GetLocationNearestByType(LocationType::MACHINE, {-3, 0, 2}), map->_locations[0].Get());
  EXPECT_EQ(map->GetLocationNearestByType(LocationType::MACHINE, {-2.9f, 0, 2}), map->_locations[1].Get());
  map->_locations[0]->gameObject()->SetActive(false);
  EXPECT_EQ(map->GetLocationByType(LocationType::MACHINE).size(), 2u);
  EXPECT_EQ(map->GetLocationNearestByType(LocationType::CASHIER, {0, 0, 0}), nullptr);
  EXPECT_EQ(map->GetLocationNearestByType(LocationType::MACHINE, {2000000, 0, 0}), nullptr);
}

TEST_F(TestMapTest, AShoppingListAsksEachGoodsOnSaleAtMostOnceWithinTheSoldBound) {
  Load();
  map->AddProductItemStack(ItemType::BOX);  // not goods on sale
  map->AddProductItemStack(ItemType::KHOAI_TAY);
  map->AddProductItemStack(ItemType::KHOAI_TAY_CHIEN);
  map->AddProductItemStack(ItemType::KHOAI_TAY);
  ASSERT_EQ(map->productItems.size(), 2u);
  for (int i = 0; i < 40; ++i) map->AddItemBuyed(ItemType::KHOAI_TAY);
  const int bound = map->_itemConfig.GetItemMaxCanBuy(40);
  ASSERT_GT(bound, 2);  // past the last threshold: a line may ask for more than one
  std::set<int> asked;  // the potato quantities the lists asked
  for (int round = 0; round < 50; ++round) {
    auto [tasks, total] = map->GetAITaskWorks();
    ASSERT_FALSE(tasks.empty());
    ASSERT_LE(tasks.size(), 2u);
    int expected = 0;
    for (const TaskShoping& t : tasks) {
      EXPECT_GE(t.quantity, 1);
      if (t.idItem == ItemType::KHOAI_TAY) {
        EXPECT_LT(t.quantity, bound);
        asked.insert(t.quantity);
      } else {
        EXPECT_EQ(t.quantity, 1);  // nothing sold yet: bound 1
      }
      expected += map->_itemConfig.GetItemPrice(t.idItem) * t.quantity;
    }
    if (tasks.size() == 2) {
      EXPECT_NE(tasks[0].idItem, tasks[1].idItem);
    }
    EXPECT_EQ(total, expected);
  }
  // Over fifty lists every quantity below the bound comes up, not only the smallest.
  EXPECT_EQ(asked.size(), static_cast<size_t>(bound - 1));
}

TEST_F(TestMapTest, AVanTimerReplacesThePendingOneAndAVanComesWithAnOrderWorthTenTimesItsPrice) {
  Load();
  map->AddProductItemStack(ItemType::KHOAI_TAY);
  map->NextCar(1.0f);
  map->NextCar(2.0f);
  RunFor(1.5);
  EXPECT_FALSE(map->_cars[0]->gameObject()->activeSelf());
  RunFor(0.6);
  LocationCar* van = map->_cars[0].Get();
  ASSERT_TRUE(van->gameObject()->activeSelf());
  EXPECT_NEAR(van->timeRemain, 600.0f, 0.5f);
  int price = 0;
  for (const TaskSave& t : van->GetTaskSave()) {
    EXPECT_EQ(t.current, 0);
    price += map->_itemConfig.GetItemPrice(static_cast<ItemType>(t.idItem)) * t.max;
  }
  EXPECT_EQ(van->money, price * 10);
  EXPECT_FALSE(map->ltDescrCar.isActive());
}

TEST_F(TestMapTest, TheThiefIsNeverSentToADeskWithoutTakingsAndTriesAgainLater) {
  Load();
  map->NextThief(0.5f);
  RunFor(0.6);
  EXPECT_TRUE(map->ltDescrThief.isActive());  // no desk holds 50: the next try is pending
  RunFor(12);
  EXPECT_TRUE(map->ltDescrThief.isActive());
}

TEST_F(TestMapTest, ATimedInterstitialThatFailsIsRetriedAfterATenthOfTheInterval) {
  Load();
  GameData* data = GameData::Live();
  ASSERT_NE(data, nullptr);
  MediationAds::instance = GameObject::Create("Ads")->AddComponent<NoAds>();
  data->timeShowInter = 60;
  data->isAbleToShowInterAds = true;
  map->timeCountShow = 0.01f;
  Frames();
  EXPECT_FALSE(map->isInterShowing);  // no interstitial to show: answered at once
  EXPECT_NEAR(map->timeCountShow, 6.0f, 0.05f);
  map->ResetCountTimeAdsInter();
  EXPECT_FLOAT_EQ(map->timeCountShow, 30.0f);
  data->isAbleToShowInterAds = false;
  RunFor(1);
  EXPECT_FLOAT_EQ(map->timeCountShow, 30.0f);  // frozen while interstitials may not show
}

TEST_F(TestMapTest, NextMapOnTheLastMapSavesAndStays) {
  Load();
  map->NextMap();
  Frames(2);
  EXPECT_TRUE(std::filesystem::exists(SaveFile()));
  EXPECT_EQ(engine.activeSceneName(), "FloorTest");
}

}  // namespace
}  // namespace sf::test
