/*
 * Loads the game's design tables and checks the result, then tests the goods and map settings on
 * their own. Loading runs on the intact test tables and on a copy in which one file at a time is
 * spoilt, where a single-line error must name the file or folder at fault. That error also stops
 * the game before the player's profile is read. The goods cases need no files: they fill an
 * ItemConfig by hand and check its lookups and its random list length.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/ItemConfig.h"
#include "game/core/MapConfig.h"
#include "game/core/StaticGameData.h"
#include "tests/support/GameDataFixture.h"

namespace sf::test {
namespace {

using StaticGameDataTest = GameDataTest;

TEST_F(StaticGameDataTest, TablesLoadSortedByMap) {
  StaticGameData tables;
  tables.LoadDataStatic();
  EXPECT_EQ(tables.loadError, "");

  ASSERT_TRUE(tables.playerDataStatics);
  ASSERT_EQ(tables.playerDataStatics->size(), 1u);
  const PlayerUpgradeData& player = tables.playerDataStatics->front();
  EXPECT_EQ(player.nameShow, "Player");
  EXPECT_EQ(player.icon, "UI/Icons/player");
  ASSERT_EQ(player.listUpdateStack.size(), 3u);
  EXPECT_EQ(player.listUpdateStack[0].typeCost, TypeCostUpgrade::MONEY);
  EXPECT_EQ(player.listUpdateStack[1].typeCost, TypeCostUpgrade::ADS);  // written as its value 0
  EXPECT_EQ(player.listUpdateStack[2].typeCost, TypeCostUpgrade::FREE);
  EXPECT_EQ(player.listUpdateStack[2].quantity, 20);

  // Files stored with indexMap 2, 0, 1 end up by indexMap; the progress tables of the
  // subfolder are not taken for map tables.
  ASSERT_TRUE(tables.mapUpgradeDataStatics);
  ASSERT_EQ(tables.mapUpgradeDataStatics->size(), 3u);
  // After sorting, position and map number agree: the table for map 1 is at index 1.
  for (int m = 0; m < 3; ++m) EXPECT_EQ((*tables.mapUpgradeDataStatics)[m].indexMap, m);
  const MapUpgradeData& first = tables.mapUpgradeDataStatics->front();
  ASSERT_EQ(first.dataUpgradeWorks.size(), 2u);
  ASSERT_EQ(first.dataUpgradeMachines.size(), 3u);
  EXPECT_EQ(first.dataUpgradeWorks[0].iconTaskWorks, std::vector<std::string>{"UI/Icons/potato"});
  EXPECT_EQ(first.dataUpgradeWorks[0].iconLock, "UI/Icons/farmer_lock");
  EXPECT_EQ(first.dataUpgradeMachines[0].listUpdateSpeed[0].quantity, 101);

  // Progress tables come from the subfolder, sorted the same way; the map tables beside
  // them are not taken for progress tables.
  ASSERT_TRUE(tables.mapProcessStatic);
  ASSERT_EQ(tables.mapProcessStatic->size(), 3u);
  const int gold[] = {1000, 2000, 3000};
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ((*tables.mapProcessStatic)[m].indexMap, m);
    EXPECT_EQ((*tables.mapProcessStatic)[m].goldBonus, gold[m]);
  }
}

// The test tables copied to an asset folder of the test's own, to be spoilt.
class BrokenTablesTest : public StaticGameDataTest {
public:
  std::filesystem::path root;
  // The tables are copied into the test's own folder and Resources is pointed there, so spoiling a
  // file leaves the shared test data untouched.
  void SetUp() override {
    StaticGameDataTest::SetUp();
    root = dir / "assets";
    std::filesystem::copy(SHOPFLOOR_TEST_DIR "/data/gamedata", root, std::filesystem::copy_options::recursive);
    Resources::SetRoot(root);
  }
  // Replaces the whole file if it exists and makes it otherwise. The folder must already be there,
  // as ofstream creates none.
  void Put(const std::string& file, const std::string& text) const {
    std::ofstream(root / "ScripableObjects" / file) << text;
  }
};

TEST_F(BrokenTablesTest, ATableTheGameCannotTrustIsNamedInOneLineInsteadOfSkipped) {
  // Untouched, the map files hold maps 2, 0 and 1 in the order of their names. Changing A from 2
  // to 3 therefore leaves 0, 1, 3 with a hole at 2, and changing C from 1 to 0 makes it clash with
  // B. Where a file has been removed there is none to name, so the error names its folder.
  const struct Case {
    const char* what;
    std::function<void(BrokenTablesTest&)> spoil;
    const char* named;  // the file or folder the error must name
  } cases[] = {
      {"a map table cut off", [](auto& t) { t.Put("MapData/D_Map04.json", R"({"indexMap": 3, "dataUpg)"); },
       "ScripableObjects/MapData/D_Map04.json"},
      {"a value of the wrong kind",
       [](auto& t) { t.Put("MapData/ProcessMap/D.json", R"({"indexMap": 3, "quantityLocation": 5, "goldBonus": "lots"})"); },
       "ScripableObjects/MapData/ProcessMap/D.json"},
      {"a gap in the maps", [](auto& t) { t.Put("MapData/A_Map03.json", R"({"indexMap": 3})"); },
       "ScripableObjects/MapData/A_Map03.json"},
      {"two tables for one map", [](auto& t) { t.Put("MapData/C_Map02.json", R"({"indexMap": 0})"); },
       "ScripableObjects/MapData/C_Map02.json"},
      {"a negative map",
       [](auto& t) { t.Put("MapData/ProcessMap/C.json", R"({"indexMap": -1, "quantityLocation": 15})"); },
       "ScripableObjects/MapData/ProcessMap/C.json"},
      {"a negative price",
       [](auto& t) { t.Put("PlayerData/Player.json", R"({"listUpdateStack": [{"typeCost": "MONEY", "quantity": -5}]})"); },
       "ScripableObjects/PlayerData/Player.json"},
      {"a negative machine price",
       [](auto& t) {
         // The map number stays 1, so the numbering still fits and the error has to come from the
         // price nested two lists deep.
         t.Put("MapData/C_Map02.json",
               R"({"indexMap": 1, "dataUpgradeMachines": [{"listUpdateSpeed": [{"typeCost": "FREE", "quantity": -1}]}]})");
       },
       "ScripableObjects/MapData/C_Map02.json"},
      {"progress that counts nothing",
       [](auto& t) { t.Put("MapData/ProcessMap/B.json", R"({"indexMap": 0, "goldBonus": 1000})"); },
       "ScripableObjects/MapData/ProcessMap/B.json"},
      {"a map without progress table",
       [](auto& t) { std::filesystem::remove(t.root / "ScripableObjects/MapData/ProcessMap/A.json"); },
       "ScripableObjects/MapData/ProcessMap"},
      {"no player table", [](auto& t) { std::filesystem::remove(t.root / "ScripableObjects/PlayerData/Player.json"); },
       "ScripableObjects/PlayerData"},
  };
  // The intact set is moved aside and copied back before each case, so that damage done by one
  // case does not reach the next.
  const std::filesystem::path clean = root.parent_path() / "clean";
  std::filesystem::rename(root, clean);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // On the first pass root has just been renamed away; remove_all accepts a path that does not
    // exist.
    std::filesystem::remove_all(root);
    std::filesystem::copy(clean, root, std::filesystem::copy_options::recursive);
    c.spoil(*this);
    StaticGameData tables;
    tables.LoadDataStatic();
    EXPECT_NE(tables.loadError.find(c.named), std::string::npos) << tables.loadError;
    EXPECT_EQ(tables.loadError.find('\n'), std::string::npos) << tables.loadError;
  }
}

TEST_F(BrokenTablesTest, ABrokenTableStopsTheStartBeforeTheProfileIsRead) {
  Put("MapData/D_Map04.json", "{");
  // The stored 40 is the marker: it must neither turn up in userData nor be replaced in the stored
  // profile.
  StoreProfile(R"({"money": 40})");
  GameData* data = MakeGameData();
  Frames();
  EXPECT_TRUE(engine.isQuitRequested());
  EXPECT_NE(engine.quitError().find("ScripableObjects/MapData/D_Map04.json"), std::string::npos) << engine.quitError();
  EXPECT_EQ(GameData::userData.money, 0);  // not read
  // Sets a value that differs from the stored 40, so a save made on quitting would show up as 1 in
  // the profile.
  GameData::userData.money = 1;
  data->OnApplicationQuit();
  PlayerPrefs::Unload();
  EXPECT_EQ(StoredProfile()["money"], 40);  // nor written over
}

TEST_F(StaticGameDataTest, LoadingTwiceKeepsTheSameRecords) {
  StaticGameData tables;
  tables.LoadDataStatic();
  // An unchanged address alone could also come from refilling the same buffer; the list cleared
  // below catches that case.
  const MapUpgradeData* before = tables.mapUpgradeDataStatics->data();
  tables.mapUpgradeDataStatics->front().dataUpgradeWorks.clear();  // a mark a reload would undo
  tables.LoadDataStatic();
  EXPECT_EQ(tables.mapUpgradeDataStatics->data(), before);
  EXPECT_EQ(tables.mapUpgradeDataStatics->size(), 3u);
  EXPECT_TRUE(tables.mapUpgradeDataStatics->front().dataUpgradeWorks.empty());
  EXPECT_EQ(tables.playerDataStatics->size(), 1u);
  EXPECT_EQ(tables.mapProcessStatic->size(), 3u);
}

TEST_F(StaticGameDataTest, MissingFoldersGiveEmptyTables) {
  Resources::SetRoot(dir);  // an asset root without design tables
  StaticGameData tables;
  tables.LoadDataStatic();
  ASSERT_TRUE(tables.playerDataStatics && tables.mapUpgradeDataStatics && tables.mapProcessStatic);
  EXPECT_TRUE(tables.playerDataStatics->empty());
  EXPECT_TRUE(tables.mapUpgradeDataStatics->empty());
  EXPECT_TRUE(tables.mapProcessStatic->empty());
  EXPECT_NE(tables.loadError, "");  // and nothing can be played with them
}

TEST(ItemConfigTest, MaxCanBuyFollowsTheLastThresholdReached) {
  ItemConfig config;
  config.itemMaxCanBuys = {0, 10, 30};
  // The bound is the number of thresholds reached, but at least 1. With 29 sold, 0 and 10 are
  // reached and 30 is not, giving 2; with -5 none is reached and the floor of 1 applies.
  const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 3}, {1000, 3}, {-5, 1}};
  for (auto [saled, bound] : cases) EXPECT_EQ(config.GetItemMaxCanBuy(saled), bound) << "saled " << saled;
  config.itemMaxCanBuys.clear();
  for (int saled : {0, 50}) EXPECT_EQ(config.GetItemMaxCanBuy(saled), 1);
}

TEST(ItemConfigTest, CountBuyIsBoundedByGoodsOnSaleAndTheRates) {
  struct Case {
    std::vector<double> rates;
    int max;
    int expected;
  };
  // A list starts with one item and each roll that succeeds adds another, until a roll fails, the
  // rates run out or max is reached. Rates {100, 0, 100} give 1 + 1 and then stop at 2. Rates of 0
  // and 100 make the rolls certain, so no seed is needed. A max of 0 still gives 1.
  const Case cases[] = {
      {{100, 100, 100}, 4, 4},       // every roll succeeds up to the goods on sale
      {{100, 100, 100, 100}, 4, 4},  // a longer list stops at max as well
      {{0, 0, 0}, 4, 1},             // no roll succeeds
      {{100, 100}, 10, 3},           // the list's length bounds it
      {{100, 0, 100}, 10, 2},        // the first failed roll ends the list
      {{100, 100, 100}, 1, 1},
      {{100, 100, 100}, 0, 1},
      {{}, 5, 1},
  };
  for (const Case& c : cases) {
    ItemConfig config;
    config.rateItemBuys = c.rates;
    EXPECT_EQ(config.GetItemCountBuy(c.max), c.expected) << "max " << c.max << ", " << c.rates.size() << " rates";
  }
}

// The length of a customer's list comes from the game's seed: a seed gives the same lists.
TEST(ItemConfigTest, CountBuyRepeatsWithTheGamesSeed) {
  ItemConfig config;
  config.rateItemBuys = {50, 50, 50, 50, 50};
  auto lists = [&config](uint64_t seed) {
    Random::Seed(seed);
    std::vector<int> counts;
    for (int i = 0; i < 64; ++i) counts.push_back(config.GetItemCountBuy(6));
    return counts;
  };
  const std::vector<int> first = lists(11);
  EXPECT_EQ(lists(11), first);
  // A constant count would pass the comparison above as well; with five rates of 50 and a max of 6
  // a list can hold 1 to 6 items.
  EXPECT_NE(std::set<int>(first.begin(), first.end()).size(), 1u);  // the rolls still vary
}

TEST(ItemConfigTest, PriceIsTheFirstEntryOfTheGoodsOrZero) {
  ItemConfig config;
  // TAO is listed twice, and the earlier price 7 wins over the later 9. SUA is not listed, so its
  // price is 0.
  config.items = {{ItemType::TAO, 7, 0, 0}, {ItemType::CAM, 4, 0, 0}, {ItemType::TAO, 9, 0, 0}};
  EXPECT_EQ(config.GetItemPrice(ItemType::TAO), 7);
  EXPECT_EQ(config.GetItemPrice(ItemType::CAM), 4);
  EXPECT_EQ(config.GetItemPrice(ItemType::SUA), 0);
}

TEST(ItemConfigTest, LoadListsEveryRealGoodsTypeInValueOrder) {
  ItemConfig config;
  // This entry must be gone after loading: appending to it would give 40 entries, and keeping NONE
  // in front would shift the types by one.
  config.items = {{ItemType::NONE, 5, 0, 0}};
  config.Load();
  ASSERT_EQ(config.items.size(), 39u);  // MONEY (1) .. BANH_KEM_SOCOLA (39)
  for (size_t i = 0; i < config.items.size(); ++i) {
    EXPECT_EQ(static_cast<int>(config.items[i].itemType), static_cast<int>(i) + 1);
    EXPECT_EQ(config.items[i].price, 1);
    EXPECT_FLOAT_EQ(config.items[i].makeTimeBase, 3.0f);
    EXPECT_FLOAT_EQ(config.items[i].makeTimePerUpgrade, 0.5f);
  }
}

TEST(MapConfigTest, ReadsMembersByNameOrValue) {
  // Enum members come in both forms here: locationType by name, humanType by its value 3, which is
  // read as CASHER.
  const auto j = nlohmann::json::parse(R"({
    "locations": [{"locationType": "CASHIER", "humanType": 3, "productUnlock": "KHOAI_TAY",
                   "zoomAction": "ZOOMOUT", "priceUnlock": 150, "activeCustomer": 2,
                   "locationUnlocks": [1, 2], "isUnlock": true, "index": 4}],
    "indexThiefActive": 3, "indexCarActive": 5, "nextMap": 2, "reward": 500})");
  MapConfig config;
  ReadRecord(j, config, FieldReader::ForData("Map01 table", ReadRules::DesignTable()));
  ASSERT_EQ(config.locations.size(), 1u);
  const MapLocation& l = config.locations[0];
  EXPECT_EQ(l.locationType, LocationType::CASHIER);
  EXPECT_EQ(l.humanType, HumanType::CASHER);
  EXPECT_EQ(l.productUnlock, ItemType::KHOAI_TAY);
  EXPECT_EQ(l.zoomAction, TypeZoom::ZOOMOUT);
  EXPECT_EQ(l.priceUnlock, 150);
  EXPECT_EQ(l.locationUnlocks, (std::vector<int>{1, 2}));
  EXPECT_EQ(config.indexCarActive, 5);
  EXPECT_EQ(config.nextMap, 2);
  EXPECT_EQ(config.moneyBase, 0);  // missing: left at its default

  // A name the enum does not have is an error and not a default, so a misspelt table fails while
  // it is read.
  MapConfig bad;
  EXPECT_THROW(ReadRecord(nlohmann::json::parse(R"({"locations": [{"zoomAction": "SIDEWAYS"}]})"), bad,
                          FieldReader::ForData("Map01 table", ReadRules::DesignTable())),
               std::runtime_error);
}

}  // namespace
}  // namespace sf::test
