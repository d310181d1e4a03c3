// Mart 1 played from its start with the stick: the first spots take the starting money
// step by step, a spot left half paid keeps what was paid, and the game started again in
// a new process brings the map back as it was left. Then the portal of a finished Mart 1
// drives the player to Mart 2.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerAIShopingController.h"
#include "game/floor/LocationMachine.h"
#include "game/floor/LocationMoney.h"
#include "game/floor/LocationNextMap.h"
#include "game/ui/UIReward.h"
#include "tests/support/MapPlayFixture.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kRestartDirVariable = "SHOPFLOOR_TEST_MAP01_RESTART_DIR";
constexpr const char* kRestartOwedVariable = "SHOPFLOOR_TEST_MAP01_RESTART_OWED";

// Mart 1's first three prices.
constexpr int kFieldPrice = 5, kShelfPrice = 10, kDeskPrice = 15;

class Map01Play : public MapPlay {
protected:
  // Indexes of the built locations, and of the offered spots.
  std::vector<size_t> Built() const {
    std::vector<size_t> out;
    for (size_t i = 0; i < Map()->_locations.size(); ++i)
      if (IsBuilt(i)) out.push_back(i);
    return out;
  }
  std::vector<size_t> Offered() const {
    std::vector<size_t> out;
    for (size_t i = 0; i < Map()->_builds.size(); ++i)
      if (IsOffered(i)) out.push_back(i);
    return out;
  }
  int ActiveCustomers() const {
    int n = 0;
    for (const Ref<GameObject>& c : Map()->_playerShopings) n += c && c->activeSelf() ? 1 : 0;
    return n;
  }
  // The solid body of location i is off the walkable floor (the floor's walking map has
  // no point within 0.1 of its centre).
  bool IsInTheWay(size_t i) const {
    const NavSurface* floor = NavSurface::Find();
    if (!floor || !floor->mesh().isBuilt()) return false;
    bool hasBody = false;
    for (const Collider* c : Map()->_locations[i]->gameObject()->GetComponentsInChildren<Collider>()) {
      if (c->isTrigger) continue;
      hasBody = true;
      const glm::vec2 at = c->Footprint().center;
      glm::vec3 nearest;
      if (floor->mesh().NearestPoint({at.x, 0, at.y}, nearest, 0.1f) && glm::distance(glm::vec2(nearest.x, nearest.z), at) < 0.1f)
        return false;
    }
    return hasBody;
  }
  // Somewhere to stand off every spot: the player's own start.
  glm::vec3 OffTheSpots() const { return start; }
  glm::vec3 start{0};

  static json MapSave(const fs::path& file) { return json::parse(ReadAll(file)); }
  static json Location(const json& save, int i) {
    for (const json& l : save["locations"])
      if (l["index"] == i) return l;
    return json();
  }
};

TEST_F(Map01Play, TheFirstSpotsTakeTheStartingMoneyStepByStepAndANewStartBringsTheMapBack) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  start = PositionOf(Player());
  // First play: nothing built, the field's spot the only one offered, no money yet.
  EXPECT_EQ(Built(), std::vector<size_t>{});
  EXPECT_EQ(Offered(), std::vector<size_t>{0});
  EXPECT_EQ(Money(), 0);

  // The map's reward screen pays the 25 the first three spots ask.
  RunFor(0.5);
  UIReward* reward = FindObjectOfType<UIReward>();
  ASSERT_NE(reward, nullptr) << "no reward screen on first play";
  Click(reward->btClose.Get());
  RunFor(1);
  EXPECT_EQ(Money(), 25);

  // The field: 5 steps of 1. It starts, and the shelf's spot is revealed.
  EXPECT_EQ(PayAt(0, 3), std::vector<int>(kFieldPrice, 1));
  EXPECT_EQ(Built(), std::vector<size_t>{0});
  EXPECT_EQ(Offered(), std::vector<size_t>{1});
  auto* field = dynamic_cast<LocationMachine*>(Map()->_locations[0].Get());
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isActiveAndEnabled());

  // The shelf: 10 steps of 1; the desk's spot is revealed.
  EXPECT_EQ(PayAt(1, 4), std::vector<int>(kShelfPrice, 1));
  EXPECT_EQ(Built(), (std::vector<size_t>{0, 1}));
  EXPECT_EQ(Offered(), std::vector<size_t>{2});
  // What is built stands in the way: the floor the customers walk on goes around it.
  EXPECT_TRUE(IsInTheWay(1));

  // The desk asks 15; what is left (10, and any pickup walked over) goes 1 a step, and
  // leaving keeps what was paid.
  const int have = static_cast<int>(Money());
  ASSERT_LT(have, kDeskPrice);
  EXPECT_EQ(PayAt(2, 0.5 + 0.1 * have + 1.5), std::vector<int>(size_t(have), 1));
  const int owed = kDeskPrice - have;
  EXPECT_EQ(Spot(2)->money, owed);
  ASSERT_TRUE(WalkTo(OffTheSpots()));
  RunFor(1);
  EXPECT_EQ(Spot(2)->money, owed);
  ASSERT_NE(Spot(2)->txtMoney.Get(), nullptr);
  EXPECT_EQ(Spot(2)->txtMoney->text, std::to_string(owed));
  EXPECT_FALSE(IsBuilt(2));
  EXPECT_EQ(Money(), 0);

  // The player closes the game: the profile and the map are written.
  engine.DeliverQuit();
  const json left = MapSave(dir / "Map01.corlan");
  EXPECT_EQ(Location(left, 1)["isUnlock"], true);
  EXPECT_EQ(Location(left, 2)["isBuildActive"], true);
  EXPECT_EQ(Location(left, 2)["currentPrice"], owed);

  // The game's own program started again on the same data directory restores the map
  // and, quitting, writes back the same state (the file is cut to its locations first,
  // so that what is read afterwards is the program's own writing).
  std::ofstream(dir / "Map01.corlan") << json{{"mapName", "Map01"}, {"locations", left["locations"]}}.dump();
  std::string output;
  ASSERT_EQ(Run(std::string("'") + SHOPFLOOR_BINARY + "' --headless --frames 150 --data-dir '" + dir.string() + "'",
                output),
            0)
      << output;
  const json again = MapSave(dir / "Map01.corlan");
  EXPECT_TRUE(again.contains("items"));
  EXPECT_EQ(again["locations"], left["locations"]);

  // And a new process that plays on from there.
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const int code = Run(std::string(kRestartDirVariable) + "='" + dir.string() + "' " + kRestartOwedVariable + "=" +
                           std::to_string(owed) + " '" + self + "' --gtest_filter='Map01Restart.*'",
                       output);
  EXPECT_EQ(code, 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// The second start, in a process of its own (run by the test above): the map comes back
// with the field and the shelf built and the desk still owing what was left, and the
// player finishes the desk with the money lying on the floor.
class Map01Restart : public Map01Play {
public:
  void TestBody() override {
    const int owed = std::atoi(std::getenv(kRestartOwedVariable));
    UseDataDir(std::getenv(kRestartDirVariable));
    ASSERT_NO_FATAL_FAILURE(Boot());
    EXPECT_EQ(Built(), (std::vector<size_t>{0, 1}));
    EXPECT_EQ(Offered(), std::vector<size_t>{2});
    EXPECT_TRUE(IsInTheWay(1));
    EXPECT_EQ(Spot(2)->money, owed);
    ASSERT_NE(Spot(2)->txtMoney.Get(), nullptr);
    EXPECT_EQ(Spot(2)->txtMoney->text, std::to_string(owed));
    EXPECT_EQ(Money(), 0);
    RunFor(0.5);
    const UIReward* reward = FindObjectOfType<UIReward>();
    EXPECT_TRUE(!reward || !reward->gameObject()->activeInHierarchy()) << "the reward was offered again";

    // Standing there with nothing to pay takes nothing.
    EXPECT_EQ(PayAt(2, 1.5), std::vector<int>{});
    EXPECT_EQ(Spot(2)->money, owed);

    // The pickups on the floor pay the rest; the desk is built and customers come.
    for (LocationMoney* pickup : engine.FindObjectsOfType<LocationMoney>()) {
      if (Money() >= owed) break;
      EXPECT_TRUE(WalkTo(PositionOf(pickup), 0.3f));
      RunFor(0.5);
    }
    ASSERT_GE(Money(), owed);
    EXPECT_EQ(PayAt(2, 0.5 + 0.1 * owed + 1.5), std::vector<int>(size_t(owed), 1));
    EXPECT_TRUE(IsBuilt(2));
    EXPECT_EQ(Map()->countCustomer, 3);
    RunFor(1);
    EXPECT_EQ(ActiveCustomers(), 3);
  }
};

// Registered only in the process the first test starts.
[[maybe_unused]] const bool isRestartRegistered = [] {
  if (!std::getenv(kRestartDirVariable) || !std::getenv(kRestartOwedVariable)) return false;
  ::testing::RegisterTest("Map01Restart", "BringsBackTheBuiltLocationsAndTheMoneyOwed", nullptr, nullptr, __FILE__,
                          __LINE__, []() -> Map01Play* { return new Map01Restart; });
  return true;
}();

// A hundred takes 16 steps of 6 and a last one of the 4 still owed: the corn field, on a
// Mart 1 whose first six are built.
TEST_F(Map01Play, AHundredIsTakenInSixteenStepsOfSixAndOneOfWhatIsLeft) {
  json save = {{"mapName", "Map01"}, {"locations", json::array()}};
  for (int i = 0; i <= 6; ++i)
    save["locations"].push_back({{"index", i}, {"isUnlock", i < 6}, {"isBuildActive", i == 6}, {"currentPrice", 0},
                                 {"stackLevel", 0}, {"speedLevel", 0}});
  std::ofstream(dir / "Map01.corlan") << save.dump();
  PlayerPrefs::SetInt("Map01", 1);  // its reward was taken: no screen over the store
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_EQ(Offered(), std::vector<size_t>{6});
  ASSERT_EQ(Spot(6)->money, 100);
  GameData::Instance()->UpdateMoney(1000);
  const std::vector<int> steps = PayAt(6, 0.5 + 1.7 + 1.5);
  std::vector<int> expected(16, 6);
  expected.push_back(4);
  EXPECT_EQ(steps, expected);
  EXPECT_TRUE(IsBuilt(6));
  EXPECT_EQ(Money(), 1000 - 100);
  EXPECT_TRUE(IsOffered(7));
}

// A map save that lost builds the profile counted (written by a game that saved the
// profile first and was killed before the map, or lost with the file): the start builds
// them again and shows the spots they reveal, so what was paid for them is not lost and
// the map does not end at a spot nobody can reach.
class Map01Reconcile : public Map01Play, public ::testing::WithParamInterface<bool> {};

TEST_P(Map01Reconcile, LocationsTheProfileCountsAsBuiltAreBuiltAgain) {
  if (GetParam()) {  // the map save shows 0 to 3 built and 4 offered
    json save = {{"mapName", "Map01"}, {"locations", json::array()}};
    for (int i = 0; i <= 6; ++i)
      save["locations"].push_back({{"index", i}, {"isUnlock", i < 4}, {"isBuildActive", i == 4}, {"currentPrice", 0},
                                   {"stackLevel", 0}, {"speedLevel", 0}});
    std::ofstream(dir / "Map01.corlan") << save.dump();
  }
  const json profile = {{"money", 3}, {"dataMapProcess", {{{"listIndexLocationOpen", {0, 1, 2, 3, 4, 5}}}}}};
  std::ofstream(dir / "settings.json") << json{{"string", {{"data_user_key", profile.dump()}}}}.dump();
  ASSERT_NO_FATAL_FAILURE(Boot());
  EXPECT_EQ(Built(), (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Offered(), std::vector<size_t>{6});
  EXPECT_EQ(Spot(6)->money, Map()->_mapConfig.locations[6].priceUnlock);
  EXPECT_EQ(Money(), 3);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheMapSave, Map01Reconcile, ::testing::Bool());

// A finished Mart 1: standing on the portal for its time writes the profile and the map
// and drives to Mart 2, which opens as on first play with the money brought along.
TEST_F(Map01Play, ThePortalOfAFinishedMartSavesBothFilesAndDrivesToMart2WithTheMoney) {
  json save = {{"mapName", "Map01"}, {"locations", json::array()}};
  for (int i = 0; i < 22; ++i)
    save["locations"].push_back({{"index", i}, {"isUnlock", true}, {"isBuildActive", false}, {"currentPrice", 0},
                                 {"stackLevel", 0}, {"speedLevel", 0}});
  std::ofstream(dir / "Map01.corlan") << save.dump();
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_EQ(Map()->_locations.size(), 22u);
  ASSERT_EQ(Built().size(), 22u);
  auto* portal = dynamic_cast<LocationNextMap*>(Map()->_locations[21].Get());
  ASSERT_NE(portal, nullptr);
  GameData::Instance()->UpdateMoney(777);
  RunFor(0.5);
  CloseScreens();  // the built hen house offers the rating to this fresh profile
  fs::remove(dir / "Map01.corlan");
  fs::remove(dir / "settings.json");

  ASSERT_TRUE(WalkTo(PositionOf(portal), 0.3f));
  RunFor(portal->timeProgress * 0.5);
  EXPECT_FALSE(portal->isDriving);
  RunFor(portal->timeProgress * 0.5 + 0.1);
  EXPECT_TRUE(portal->isDriving);
  EXPECT_FALSE(Player()->gameObject()->activeSelf());  // in the van
  EXPECT_EQ(engine.activeSceneName(), "Map01");

  ASSERT_NO_FATAL_FAILURE(WaitForMap("Map02", 2.5 + 3));
  // Both files were written on the way out.
  ASSERT_TRUE(fs::exists(dir / "Map01.corlan"));
  const json written = MapSave(dir / "Map01.corlan");
  ASSERT_EQ(written["locations"].size(), 22u);
  for (const json& l : written["locations"]) EXPECT_EQ(l["isUnlock"], true) << l;
  ASSERT_TRUE(fs::exists(dir / "settings.json"));
  const json profile = json::parse(json::parse(ReadAll(dir / "settings.json"))["string"][std::string(GameData::DATA_USER_KEY)].get<std::string>());
  EXPECT_EQ(profile["money"], 777);

  // Mart 2 as on first play: its first spot offered, nothing built, the money carried.
  EXPECT_EQ(Built(), std::vector<size_t>{});
  EXPECT_EQ(Offered(), std::vector<size_t>{0});
  EXPECT_EQ(Money(), 777);
  EXPECT_EQ(GameData::userData.mapCurrent, 1);
  ASSERT_NE(Player(), nullptr);
  EXPECT_TRUE(Player()->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace sf::test
