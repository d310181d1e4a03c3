// A fully built store left to its staff: the player stands still away from everything
// for ten game minutes while the farmers feed the machines, the shelf worker stocks the
// shelves and the hired cashier serves the queue; on the small staff floor and on Mart 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/SceneManager.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/characters/PlayerAICashierController.h"
#include "game/characters/PlayerMineController.h"
#include "game/autoplay/ItemLedger.h"
#include "game/floor/LocationCashier.h"
#include "tests/support/FloorMapTest.h"
#include "tests/support/StaffWatch.h"

namespace sf::test {
namespace {

// How long the staff may leave a place of Mart 1 waiting. Eight customers buy faster than
// one shelf worker at its first level restocks (it carries 3, walks 3 a second), so its
// six shelves run empty in turn and it serves the empty ones in turn: one may wait for a
// carry to each of the other five and then its own. A carry is the longest round trip
// of the floor (23.7) walked, three takes and three puts 0.5 s apart, and two more
// products waited for at a machine that makes one every 5 s. Fries, popcorn and eggs
// are made from what the farmers bring, and the farmers serve their three machines in
// map order: before the goods of the last one exist again they may make a round of the
// three. The fields' corn is shared by the farmers and the shelf worker, so a machine
// may wait as long as the shelf worker's round.
constexpr double kMart1Carry = 23.7 / 3.0 + 6 * 0.5 + 2 * 5.0;  // about 21 s
constexpr double kMart1Round = 6 * kMart1Carry;                // about 126 s
constexpr double kMart1ShelfWait = kMart1Round + 3 * kMart1Carry;  // about 188 s

struct Limits {
  double stuck = 30;       // a worker with work it could do neither moving nor trading
  double firstStock = 60;  // a served shelf empty from the start
  double empty = 60;       // a served shelf empty again once stocked
  double starved = 60;     // a served machine idle for want of a material
};

class StaffStoreTest : public FloorMapTest {
protected:
  GamePlayController* map = nullptr;

  void SetUp() override {
    FloorMapTest::SetUp();
    Random::Seed(11);  // the same customers' lists on every run
  }

  // Loads the scene with a map save that marks its first `built` locations built (every
  // one by default); a mart opens the way a start does, through the loading scene with
  // the mart as the stored map.
  void LoadBuilt(const std::string& scenePath, const std::string& mapName, int mart = -1, size_t built = SIZE_MAX) {
    std::ifstream in(scenePath);
    ASSERT_TRUE(in) << scenePath;
    const nlohmann::json scene = nlohmann::json::parse(in);
    size_t count = 0;
    for (const auto& o : scene["objects"])
      for (const auto& c : o.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "GamePlayController") count = c["_locations"].size();
    ASSERT_GT(count, 0u);
    nlohmann::json save = {{"mapName", mapName}, {"locations", nlohmann::json::array()}};
    for (size_t i = 0; i < std::min(count, built); ++i)
      save["locations"].push_back({{"index", i}, {"isUnlock", true}});
    std::ofstream(dir / (mapName + ".corlan")) << save.dump();
    if (mart >= 0) {
      ASSERT_TRUE(SceneManager::LoadSceneNow("Loading")) << SceneManager::lastError();
      RunFor(0.1);  // the profile is read
      GameData::userData.mapCurrent = mart;
      for (int i = 0; i < 300 && engine.activeSceneName() != mapName; ++i) Frames();
      ASSERT_EQ(engine.activeSceneName(), mapName);
    } else {
      ASSERT_TRUE(SceneManager::LoadSceneFileNow(scenePath)) << SceneManager::lastError();
    }
    map = GamePlayController::Live();
    ASSERT_NE(map, nullptr);
    for (int i = 0; i < 120 && !map->allowSaveGame; ++i) Frames();
    ASSERT_TRUE(map->allowSaveGame);
  }

  // The player out of everyone's way: beyond every location, by the nearest corner.
  void ParkPlayer() {
    PlayerMineController* player = map->playerMine.Get();
    if (!player) return;
    glm::vec3 lo(1e9f);
    for (const Ref<LocationBase>& l : map->_locations)
      if (l) lo = glm::min(lo, l->transform()->position());
    player->transform()->SetPosition(glm::vec3(lo.x - 6.0f, 0.0f, lo.z - 6.0f));
  }

  struct Report {
    double longestStuck = 0;
    std::string stuckWho;
    std::map<std::string, double> longestEmptyShelf;  // served shelves, once stocked
    std::map<std::string, double> firstStocked;       // served shelves, from the start
    std::map<std::string, double> longestStarved;     // served machines waiting for a material
    int payments = 0;
    std::map<std::string, double> from;     // when the longest of those stretches began
    std::vector<std::string> itemProblems;  // the item ledger's first complaints
  };

  Report Run(double seconds) {
    Report r;
    StaffWatch watch;
    ItemWatch items;
    std::vector<LocationShelves*> shelves;
    std::vector<LocationMachine*> machines;
    for (PlayerAIController* c : engine.FindObjectsOfType<PlayerAIController>()) {
      if (auto* s = dynamic_cast<PlayerAIShelvesController*>(c)) {
        watch.Add(c);
        for (const Ref<LocationShelves>& shelf : s->listLocationSheves)
          if (std::find(shelves.begin(), shelves.end(), shelf.Get()) == shelves.end()) shelves.push_back(shelf.Get());
      }
      if (auto* m = dynamic_cast<PlayerAIMachineController*>(c)) {
        watch.Add(c);
        for (const Ref<LocationMachine>& machine : m->listLocationMachinePruduct)
          if (std::find(machines.begin(), machines.end(), machine.Get()) == machines.end())
            machines.push_back(machine.Get());
      }
    }
    std::vector<LocationCashier*> desks = engine.FindObjectsOfType<LocationCashier>();
    std::map<LocationCashier*, int> lastMoney;
    std::map<const void*, double> since;
    std::set<const LocationShelves*> stocked;
    auto stretch = [&](const void* key, bool bad, const std::string& name, std::map<std::string, double>& longest) {
      if (!bad) {
        since.erase(key);
        return;
      }
      auto [it, fresh] = since.emplace(key, Time::time);
      if (Time::time - it->second >= longest[name]) {
        longest[name] = Time::time - it->second;
        r.from[name] = it->second;
      }
    };
    const double end = Time::time + seconds;
    double nextSample = Time::time, nextCount = Time::time;
    while (Time::time < end) {
      Frames();
      if (Time::time >= nextSample) {
        nextSample += 0.5;
        watch.Sample();
        for (LocationShelves* shelf : shelves) {
          const bool isStocked = stocked.count(shelf) > 0;
          stretch(shelf, shelf->IsEmpty(), isStocked ? shelf->name() : "first " + shelf->name(),
                  isStocked ? r.longestEmptyShelf : r.firstStocked);
          if (!shelf->IsEmpty()) stocked.insert(shelf);
        }
        for (LocationMachine* m : machines) {
          bool isShort = false;
          for (const ItemPosition& in : m->materials) isShort |= !in.IsHaveItem();
          const bool isStarved = isShort && m->MakingProgress() == 0.0f && !m->product.IsFullStack();
          stretch(m, isStarved, m->name(), r.longestStarved);
        }
      }
      for (LocationCashier* desk : desks) {
        if (desk->curMoney > lastMoney[desk]) ++r.payments;
        lastMoney[desk] = desk->curMoney;
      }
      if (Time::time >= nextCount) {
        nextCount += 1.0;
        for (std::string& problem : items.Check(ItemLedger::Take(), Time::time))
          if (r.itemProblems.size() < 5) r.itemProblems.push_back(std::to_string(Time::time) + ": " + problem);
      }
    }
    for (const StaffWatch::Worker& w : watch.workers)
      if (w.longestStuck > r.longestStuck) {
        r.longestStuck = w.longestStuck;
        r.stuckWho = w.c->name() + " from " + std::to_string(w.stuckSince) + ": " + w.stuckHow;
      }
    return r;
  }

  // What every store left to its staff must show after `seconds`. The thief stays away:
  // the parked player never catches it, and a robbery empties a desk at any moment.
  void ExpectStaffKeepTheStoreGoing(double seconds, const Limits& limits) {
    map->aiThief = nullptr;
    ParkPlayer();
    Frames();
    const Report r = Run(seconds);
    EXPECT_LT(r.longestStuck, limits.stuck) << r.stuckWho << " stood idle with work it could do";
    EXPECT_FALSE(r.firstStocked.empty());
    for (const auto& [shelf, t] : r.firstStocked) EXPECT_LT(t, limits.firstStock) << shelf << " stocked late";
    EXPECT_FALSE(r.longestEmptyShelf.empty());
    for (const auto& [shelf, t] : r.longestEmptyShelf) EXPECT_LT(t, limits.empty) << shelf << " stayed empty";
    EXPECT_FALSE(r.longestStarved.empty());
    for (const auto& [machine, t] : r.longestStarved)
      EXPECT_LT(t, limits.starved) << machine << " waited for its material";
    EXPECT_TRUE(r.itemProblems.empty()) << testing::PrintToString(r.itemProblems);
    EXPECT_TRUE(ItemLedger::Take().IsBalanced()) << ItemLedger::Take().Report();
    EXPECT_GT(r.payments, 0);
    int onDesks = 0;
    for (LocationCashier* desk : engine.FindObjectsOfType<LocationCashier>()) {
      onDesks += desk->curMoney;
      EXPECT_FALSE(desk->curMoney > 0 && desk->itemMoneys.empty()) << desk->name() << " shows no money";
    }
    EXPECT_GT(onDesks, 0);
    for (const auto& [n, t] : r.firstStocked) std::fprintf(stderr, "  %s stocked after %.1f s\n", n.c_str(), t);
    for (const auto& [n, t] : r.longestEmptyShelf)
      std::fprintf(stderr, "  %s longest empty %.1f s from %.1f\n", n.c_str(), t, r.from.at(n));
    for (const auto& [n, t] : r.longestStarved)
      std::fprintf(stderr, "  %s longest short of material %.1f s from %.1f\n", n.c_str(), t, r.from.at(n));
    std::fprintf(stderr, "%d payments, %d on the desks; longest stuck %.1f s\n", r.payments, onDesks, r.longestStuck);
  }
};

TEST_F(StaffStoreTest, TheSmallFloorRunsOnItsStaffForTenMinutes) {
  LoadBuilt(SHOPFLOOR_TEST_DIR "/data/staff/StaffFloor.json", "StaffFloor", -1, 10);  // one desk
  if (HasFatalFailure()) return;
  ExpectStaffKeepTheStoreGoing(600.0, Limits{});
}

// Mart 1 with every location built: two farmers feed the fryer, the popcorn machine and
// the hen house from the fields, one shelf worker stocks all six shelves, the hired
// cashier serves the eight customers.
TEST_F(StaffStoreTest, Mart1FullyBuiltRunsOnItsStaffForTenMinutes) {
  PlayerPrefs::SetInt("Map01", 1);  // the one-time reward was taken
  LoadBuilt(SHOPFLOOR_ASSET_DIR "/scenes/Map01.json", "Map01", 0);
  if (HasFatalFailure()) return;
  Limits limits;
  limits.firstStock = kMart1ShelfWait;
  limits.empty = kMart1ShelfWait;
  limits.starved = kMart1Round;
  ExpectStaffKeepTheStoreGoing(600.0, limits);
}

}  // namespace
}  // namespace sf::test
