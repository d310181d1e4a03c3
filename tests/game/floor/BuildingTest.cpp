#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/storage/TextFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerAIController.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/PoolManager.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemController.h"
#include "game/floor/LocationBuild.h"
#include "game/floor/LocationNextMap.h"
#include "game/floor/LocationNone.h"
#include "game/presentation/FloorTrader.h"
#include "tests/support/AdFakes.h"
#include "tests/support/FloorMapTest.h"

namespace sf::test {
namespace {

// The test map of tests/data/floor with every location hidden again and the first spot
// offered, as on first play, and a player body standing away from every location.
class BuildingTest : public FloorMapTest {
protected:
  GamePlayController* map = nullptr;
  Collider* player = nullptr;

  void Load() {
    ASSERT_TRUE(SceneManager::LoadSceneFileNow(SHOPFLOOR_TEST_DIR "/data/floor/FloorTest.json"))
        << SceneManager::lastError();
    map = GamePlayController::Live();
    ASSERT_NE(map, nullptr);
    if (auto* trader = FindObjectOfType<FloorTrader>()) trader->SetEnabled(false);
    for (int i = 0; i < 10 && !map->allowSaveGame; ++i) Frames();
    ASSERT_TRUE(map->allowSaveGame);
    GameObject* body = GameObject::Create("Player");
    body->tag = std::string(GameConfig::TAG_PLAYER);
    body->transform()->SetPosition(glm::vec3(40, 0, 40));
    player = body->AddComponent<Collider>();
  }
  // First play: nothing built, only the first spot offered at its price.
  void FirstPlay() {
    for (size_t i = 0; i < map->_locations.size(); ++i) {
      map->_locations[i]->gameObject()->SetActive(false);
      map->_builds[i]->gameObject()->SetActive(i == 0);
      map->_builds[i]->SetMoney(map->_mapConfig.locations[i].priceUnlock);
    }
    map->countCustomer = 0;
    map->productItems.clear();
    // The profile has counted none of them as built either.
    for (MapProcessSave& progress : GameData::userData.dataMapProcess) progress.listIndexLocationOpen.clear();
  }
  // What the files on the disk hold for the player: the profile's money and what is paid
  // on the map (a built location's price, a spot's price less what it still asks).
  double StoredMoney() const {
    const nlohmann::json settings = nlohmann::json::parse(ReadFile(dir / "settings.json"));
    return nlohmann::json::parse(settings["string"]["data_user_key"].get<std::string>())["money"].get<double>();
  }
  int StoredPrice(size_t i) const {
    return nlohmann::json::parse(ReadFile(dir / "FloorTest.corlan"))["locations"][i]["currentPrice"].get<int>();
  }
  double StoredWealth() const {
    double wealth = StoredMoney();
    const nlohmann::json save = nlohmann::json::parse(ReadFile(dir / "FloorTest.corlan"));
    for (size_t i = 0; i < save["locations"].size(); ++i) {
      const nlohmann::json& entry = save["locations"][i];
      const int price = map->_mapConfig.locations[i].priceUnlock;
      if (entry["isUnlock"].get<bool>()) wealth += price;
      else if (entry["isBuildActive"].get<bool>() && entry["currentPrice"].get<int>() > 0)
        wealth += price - entry["currentPrice"].get<int>();
    }
    return wealth;
  }
  static std::string ReadFile(const std::filesystem::path& file) {
    TextFile::WaitForWrites();  // the saves taken while playing are written off the main thread
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  LocationBuild* Spot(size_t i) { return map->_builds[i].Get(); }
  bool Built(size_t i) { return map->_locations[i]->gameObject()->activeSelf(); }
  void SetMoney(double m) { GameData::userData.money = m; }

  // Stands on the spot and records the money each paying step takes, until `seconds`
  // have passed; `builtAt` is the time since the first step when the location was built.
  std::vector<int> Pay(size_t i, double seconds, double* builtAt = nullptr) {
    std::vector<int> steps;
    Spot(i)->OnTriggerEnter(*player);
    const double start = Time::time;
    double firstStep = -1;
    double before = GameData::userData.money;
    while (Time::time - start < seconds) {
      Frames();
      const double now = GameData::userData.money;
      if (now < before) {
        steps.push_back(int(before - now));
        if (firstStep < 0) firstStep = Time::time;
      }
      before = now;
      if (builtAt && *builtAt < 0 && Built(i)) *builtAt = Time::time - firstStep;
    }
    return steps;
  }
};

TEST_F(BuildingTest, APriceIsPaidInStepsOfSixPercentRoundedUpTheLastOnlyWhatIsOwedAndTheFirstCoinLandingAfterItBuilds) {
  struct Case {
    int price, perStep, steps, taken;
  };
  for (Case c : {Case{5, 1, 5, 5}, Case{10, 1, 10, 10}, Case{100, 6, 17, 100}, Case{1000, 60, 17, 1000}}) {
    SCOPED_TRACE(c.price);
    Load();
    FirstPlay();
    Spot(0)->SetMoney(c.price);
    SetMoney(5000);
    double builtAt = -1;
    const std::vector<int> steps = Pay(0, 0.5 + 0.1 * c.steps + 1.0, &builtAt);
    EXPECT_EQ(Spot(0)->moneyPer, c.perStep);
    ASSERT_EQ(int(steps.size()), c.steps);
    int taken = 0;
    for (int s : steps) taken += s;
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(GameData::userData.money, 5000 - c.taken);
    // The last step comes 0.1 s after the one before; the coin of the one before lands
    // 0.15 s after it left, 0.05 s after the last step, and builds.
    EXPECT_TRUE(Built(0));
    EXPECT_FALSE(Spot(0)->gameObject()->activeSelf());
    EXPECT_NEAR(builtAt, 0.1 * (c.steps - 1) + 0.05, 0.02);
    // Building switched the spot off: the coins still in flight went back to their pool.
    RunFor(0.3);
    int lent = 0;
    if (PoolManager* coins = ItemController::Live()->Pool(ItemType::MONEY))
      for (auto& copy : coins->pool) lent += copy && copy->isUsing ? 1 : 0;
    EXPECT_EQ(lent, 0);
  }
}

TEST_F(BuildingTest, WithoutEnoughMoneyTheSpotKeepsWhatWasPaidAndAskingAgainUsesTheRest) {
  Load();
  FirstPlay();
  Spot(0)->SetMoney(100);
  SetMoney(40);
  const std::vector<int> steps = Pay(0, 0.5 + 1.5);
  EXPECT_EQ(steps, (std::vector<int>{6, 6, 6, 6, 6, 6, 4}));
  EXPECT_EQ(Spot(0)->money, 60);
  EXPECT_EQ(Spot(0)->txtMoney ? Spot(0)->txtMoney->text : std::string("60"), "60");
  EXPECT_TRUE(Spot(0)->ieWaitTakeMoney.isRunning());  // still polling
  SetMoney(3);
  RunFor(0.15);
  EXPECT_LT(GameData::userData.money, 3);  // money arriving while standing there pays at once
  Spot(0)->OnTriggerExit(*player);
  EXPECT_FALSE(Spot(0)->ieWaitTakeMoney.isRunning());
  const int rest = Spot(0)->money;
  SetMoney(500);
  RunFor(1);
  EXPECT_EQ(Spot(0)->money, rest);  // nothing is taken once the player has left
  Pay(0, 0.55);
  EXPECT_EQ(Spot(0)->moneyPer, LocationBuild::MoneyPerFor(rest));
  EXPECT_EQ(LocationBuild::MoneyPerFor(60), 4);
  RunFor(3);
  EXPECT_TRUE(Built(0));
}

TEST_F(BuildingTest, LeavingDuringTheWaitTakesNothingAndAnEmptyPurseTakesNothing) {
  Load();
  FirstPlay();
  SetMoney(100);
  Spot(0)->OnTriggerEnter(*player);
  RunFor(0.4);
  Spot(0)->OnTriggerExit(*player);
  RunFor(1);
  EXPECT_EQ(GameData::userData.money, 100);
  EXPECT_EQ(Spot(0)->money, 5);
  SetMoney(0);
  Pay(0, 2);
  EXPECT_EQ(Spot(0)->money, 5);
  EXPECT_FALSE(Built(0));
}

TEST_F(BuildingTest, AVideoSpotAsksForTheVideoOnceAfterTwoSecondsAndBuildsNothingWhenItFails) {
  Load();
  FirstPlay();
  MediationAds::instance = GameObject::Create("Ads")->AddComponent<NoAds>();
  LocationBuild* spot = Spot(0);
  spot->SetMoney(-5);
  EXPECT_EQ(spot->money, -1);
  SetMoney(1000);
  spot->OnTriggerEnter(*player);
  RunFor(1.9);
  EXPECT_FALSE(Built(0));
  RunFor(3);
  // No video to show: the spot stays offered, nothing taken.
  EXPECT_FALSE(Built(0));
  EXPECT_TRUE(spot->gameObject()->activeSelf());
  EXPECT_FALSE(spot->ieWaitTakeMoney.isRunning());
  EXPECT_FALSE(map->buildAdsUnlock);
  EXPECT_EQ(GameData::userData.money, 1000);
}

TEST_F(BuildingTest, BuildingRevealsOnlyHiddenSpotsBringsCustomersAndTimesTheFirstVanAndThief) {
  Load();
  FirstPlay();
  map->_mapConfig.locations[2].locationUnlocks = {0, 3};
  map->_mapConfig.indexCarActive = 2;
  map->_mapConfig.indexThiefActive = 2;
  map->_locations[0]->gameObject()->SetActive(true);
  map->_builds[0]->gameObject()->SetActive(false);
  map->_builds[2]->gameObject()->SetActive(true);
  for (auto& c : map->_playerShopings)
    if (c) c->SetActive(false);
  map->UnlockLocation(Spot(2));
  EXPECT_TRUE(Built(2));
  EXPECT_FALSE(Spot(2)->gameObject()->activeSelf());
  EXPECT_FALSE(Spot(0)->gameObject()->activeSelf());  // built already: not offered again
  EXPECT_TRUE(Spot(3)->gameObject()->activeSelf());
  EXPECT_EQ(map->countCustomer, 1);
  if (!map->_playerShopings.empty() && map->_playerShopings[0]) {
    EXPECT_TRUE(map->_playerShopings[0]->activeSelf());
  }
  EXPECT_EQ(map->productItems, std::vector<ItemType>{ItemType::KHOAI_TAY_CHIEN});
  EXPECT_TRUE(map->ltDescrCar.isActive());
  EXPECT_TRUE(map->ltDescrThief.isActive());
}

TEST_F(BuildingTest, AStaffSlotSwitchesOnItsStaffAndListsItInTheUpgrades) {
  Load();
  FirstPlay();
  auto* slot = dynamic_cast<LocationNone*>(map->_locations[4].Get());
  ASSERT_NE(slot, nullptr);
  GameObject* worker = GameObject::Create("Worker");
  GameObject* prop = GameObject::Create("Prop");
  worker->SetActive(false);
  prop->SetActive(false);
  auto* hired = worker->AddComponent<PlayerAIController>();
  slot->goActives = {Ref<GameObject>(worker), Ref<GameObject>(prop)};
  slot->isUpdate = true;
  slot->idUpdate = 1;
  map->UnlockLocation(Spot(4));
  EXPECT_TRUE(worker->activeSelf());
  EXPECT_TRUE(prop->activeSelf());
  EXPECT_EQ(hired->indexInUpdate, 1);
  auto& maps = GameData::userData.dataUpgradeMaps;
  if (!maps.empty() && maps[0].openStaffs.size() > 1) {
    EXPECT_TRUE(maps[0].openStaffs[1]);
  }

  // A slot whose first object is no character reports it and still switches its objects on.
  map->_locations[4]->gameObject()->SetActive(false);
  GameObject* lamp = GameObject::Create("Lamp");
  lamp->SetActive(false);
  slot->goActives = {Ref<GameObject>(lamp)};
  map->_locations[4]->gameObject()->SetActive(true);
  EXPECT_TRUE(lamp->activeSelf());
}

TEST_F(BuildingTest, ARestartBringsBackTheBuiltLocationsAndTheMoneyStillOwed) {
  Load();
  FirstPlay();
  SetMoney(1000);
  Pay(0, 0.5 + 0.1 * 5 + 0.5);  // 5: built
  ASSERT_TRUE(Built(0));
  ASSERT_TRUE(Spot(1)->gameObject()->activeSelf());
  SetMoney(10);
  Pay(1, 0.5 + 0.1 * 5 + 0.5);  // 40 asks 3 a step: 10 pays 3, 3, 3, 1
  EXPECT_EQ(Spot(1)->money, 30);
  Spot(1)->OnTriggerExit(*player);
  map->SaveGame();

  // The map again, from the same data directory (this test scene has every location
  // standing; a map scene keeps the unbuilt ones switched off).
  Load();
  EXPECT_TRUE(Built(0));
  EXPECT_FALSE(Spot(0)->gameObject()->activeSelf());
  EXPECT_TRUE(Spot(1)->gameObject()->activeSelf());
  EXPECT_EQ(Spot(1)->money, 30);
  for (size_t i = 2; i < map->_locations.size(); ++i) EXPECT_FALSE(Spot(i)->gameObject()->activeSelf()) << i;
  // Paying goes on from what is still owed.
  SetMoney(1000);
  Pay(1, 0.5 + 0.1 * 16 + 0.5);
  EXPECT_EQ(Spot(1)->moneyPer, 2);
  EXPECT_FALSE(Spot(1)->gameObject()->activeSelf());
  EXPECT_EQ(GameData::userData.money, 970);  // 15 steps of 2
}

TEST_F(BuildingTest, ABuildWritesTheMapAndTheProfileAndPlaySavesThemEveryThirtySeconds) {
  Load();
  FirstPlay();
  SetMoney(1000);
  ASSERT_FALSE(std::filesystem::exists(dir / "FloorTest.corlan"));
  ASSERT_FALSE(std::filesystem::exists(dir / "settings.json"));
  Pay(0, 0.5 + 0.1 * 5 + 0.5);
  ASSERT_TRUE(Built(0));
  const nlohmann::json save = nlohmann::json::parse(ReadFile(dir / "FloorTest.corlan"));
  EXPECT_TRUE(save["locations"][0]["isUnlock"].get<bool>());
  EXPECT_TRUE(save["locations"][1]["isBuildActive"].get<bool>());
  EXPECT_EQ(StoredWealth(), 1000);  // the profile paid 5 and the map holds the build
  // Play on: nothing is written before 30 s have passed since, both files then.
  Spot(0)->OnTriggerExit(*player);
  Spot(1)->OnTriggerEnter(*player);
  RunFor(0.75);  // three steps of 3 paid on the next spot
  Spot(1)->OnTriggerExit(*player);
  ASSERT_EQ(Spot(1)->money, 31);
  RunFor(28);
  EXPECT_EQ(StoredPrice(1), 40);
  EXPECT_EQ(StoredMoney(), 995);
  RunFor(2);
  EXPECT_EQ(StoredPrice(1), 31);
  EXPECT_EQ(StoredMoney(), 986);
}

TEST_F(BuildingTest, ASpotPaidWhileItsLastCoinIsInTheAirIsSavedAsBuilt) {
  Load();
  FirstPlay();
  Spot(0)->SetMoney(100);
  SetMoney(1000);
  Spot(0)->OnTriggerEnter(*player);
  for (int i = 0; i < 200 && Spot(0)->money > 0; ++i) Frames();
  ASSERT_EQ(Spot(0)->money, 0);
  ASSERT_FALSE(Built(0));  // the coins still fly
  map->SaveGame();
  const nlohmann::json save = nlohmann::json::parse(ReadFile(dir / "FloorTest.corlan"));
  EXPECT_TRUE(save["locations"][0]["isUnlock"].get<bool>());
  EXPECT_EQ(save["locations"][0]["currentPrice"], 0);
  Load();
  EXPECT_TRUE(Built(0));
  EXPECT_FALSE(Spot(0)->gameObject()->activeSelf());
}

// Each write of a save cut off in turn, as a kill there would (at each step of the map's
// write, then at each step of the profile's after a whole map): what reaches the disk
// never holds less for the player than before, counting what is paid on the map.
TEST_F(BuildingTest, ACutAtAnyWriteOfASaveNeverKeepsMoneySpentOnBuildsTheMapLost) {
  using Step = TextFile::WriteStep;
  enum class Moment { Pause, Build, Timer };
  for (Moment moment : {Moment::Pause, Moment::Build, Moment::Timer})
    for (int whole : {0, 1})
      for (Step step : {Step::Create, Step::Write, Step::Sync, Step::Rename}) {
        SCOPED_TRACE(testing::Message() << "moment " << int(moment) << ", " << whole << " whole writes, then step "
                                        << int(step));
        Load();
        FirstPlay();
        SetMoney(1000);
        map->SaveProgress();
        ASSERT_EQ(StoredWealth(), 1000);
        if (moment != Moment::Build) {
          Pay(0, 0.5 + 0.1 * 5 + 0.5);  // built and saved whole
          ASSERT_TRUE(Built(0));
          Spot(0)->OnTriggerExit(*player);
          Spot(1)->OnTriggerEnter(*player);
          RunFor(0.75);
          Spot(1)->OnTriggerExit(*player);
          ASSERT_LT(Spot(1)->money, 40);  // paid in part, not yet saved
        }
        TextFile::FailWritesAt(step, whole);
        if (moment == Moment::Pause) engine.SendApplicationPause(true);
        if (moment == Moment::Build) Pay(0, 0.5 + 0.1 * 5 + 0.5);
        if (moment == Moment::Timer) RunFor(GamePlayController::kSaveEverySeconds + 0.5);
        TextFile::WaitForWrites();
        TextFile::FailWritesAt(std::nullopt);
        EXPECT_GE(StoredWealth(), 1000);
      }
}

TEST_F(BuildingTest, ThePortalEmptiesWhenLeftAndSwitchingThePlayerOffForTheDriveIsNotLeaving) {
  Load();
  GameObject* g = GameObject::Create("5_Portal");
  auto* portal = g->AddComponent<LocationNextMap>();
  portal->_locationType = LocationType::NEXTMAP;
  portal->timeProgress = 1.0f;
  GameObject* ring = GameObject::Create("Ring", g);
  portal->imgProgress = ring->AddComponent<Image>();
  portal->OnTriggerEnter(*player);
  RunFor(0.9);
  EXPECT_NEAR(portal->imgProgress->fillAmount, 0.9f, 0.03f);
  portal->OnTriggerExit(*player);
  EXPECT_EQ(portal->imgProgress->fillAmount, 0.0f);
  portal->OnTriggerEnter(*player);
  RunFor(0.5);
  EXPECT_NEAR(portal->imgProgress->fillAmount, 0.5f, 0.03f);  // from 0 again
  RunFor(0.6);
  EXPECT_TRUE(portal->isDriving);
  portal->OnTriggerExit(*player);  // the body switched off for the drive
  EXPECT_TRUE(portal->ieWaitProgress.isRunning());
  EXPECT_EQ(portal->imgProgress->fillAmount, 1.0f);
  RunFor(2.6);
  EXPECT_FALSE(portal->ieWaitProgress.isRunning());  // NextMap: this map is the last, it saves and stays
  EXPECT_TRUE(std::filesystem::exists(dir / "FloorTest.corlan"));
}

TEST_F(BuildingTest, TheBuildSpotTemplateShowsThePriceOrTheVideoMarkAndThePortalTemplateDrivesOff) {
  Load();
  GameObject* g = Instantiate(Resources::Load("templates/locations/Build"));
  ASSERT_NE(g, nullptr);
  auto* spot = g->GetComponent<LocationBuild>();
  ASSERT_TRUE(spot && spot->goMoney && spot->txtMoney && spot->goAds && spot->imgAdsProgress);
  spot->SetMoney(250);
  EXPECT_TRUE(spot->goMoney->activeSelf());
  EXPECT_FALSE(spot->goAds->activeSelf());
  EXPECT_EQ(spot->txtMoney->text, "250");
  spot->SetMoney(-1);
  EXPECT_FALSE(spot->goMoney->activeSelf());
  EXPECT_TRUE(spot->goAds->activeSelf());
  spot->OnTriggerEnter(*player);
  RunFor(1);
  EXPECT_NEAR(spot->imgAdsProgress->fillAmount, 0.5f, 0.03f);
  spot->OnTriggerExit(*player);
  EXPECT_EQ(spot->imgAdsProgress->fillAmount, 0.0f);

  GameObject* p = Instantiate(Resources::Load("templates/locations/Portal"));
  ASSERT_NE(p, nullptr);
  auto* portal = p->GetComponent<LocationNextMap>();
  ASSERT_TRUE(portal && portal->goUI && portal->imgProgress && portal->animCar);
  EXPECT_EQ(portal->_locationType, LocationType::NEXTMAP);
  EXPECT_TRUE(portal->animCar->SetTrigger("move"));
}

}  // namespace
}  // namespace sf::test
