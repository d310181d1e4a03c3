// Hired staff at work on a small store (tests/data/staff/StaffFloor.json): a potato field
// feeding a fryer, a fries shelf and a potato shelf, a trash, a cashier desk with one
// staff post, and the three staff slots (farmer, shelf worker, cashier), none hired yet;
// a second potato field and a second desk, each with its staff post, are not built.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "game/characters/PlayerAICashierController.h"
#include "game/characters/PlayerAIMachineController.h"
#include "game/characters/PlayerAIShelvesController.h"
#include "game/characters/PlayerAIShopingController.h"
#include "game/core/GameData.h"
#include "game/core/PoolManager.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemBase.h"
#include "game/floor/ItemController.h"
#include "game/floor/LocationCashier.h"
#include "game/floor/LocationMachine.h"
#include "game/floor/LocationNone.h"
#include "game/floor/LocationShelves.h"
#include "game/floor/MapController.h"
#include "tests/support/FloorMapTest.h"
#include "tests/support/StaffWatch.h"

namespace sf::test {
namespace {

enum Spot : size_t { kField, kFryer, kFriesShelf, kPotatoShelf, kTrash, kDesk, kFarmerSlot, kShelfSlot, kCashierSlot, kField2, kDesk2 };

class StaffTest : public FloorMapTest {
protected:
  GamePlayController* map = nullptr;

  void SetUp() override {
    FloorMapTest::SetUp();
    ASSERT_TRUE(SceneManager::LoadSceneFileNow(SHOPFLOOR_TEST_DIR "/data/staff/StaffFloor.json"))
        << SceneManager::lastError();
    map = GamePlayController::Live();
    ASSERT_NE(map, nullptr);
    for (int i = 0; i < 10 && !map->allowSaveGame; ++i) Frames();
    ASSERT_TRUE(map->allowSaveGame);
  }

  template <class T>
  T* At(Spot k) {
    return dynamic_cast<T*>(map->_locations[k].Get());
  }
  LocationMachine* Field() { return At<LocationMachine>(kField); }
  LocationMachine* Fryer() { return At<LocationMachine>(kFryer); }
  LocationShelves* Shelf(Spot k) { return At<LocationShelves>(k); }

  // Builds the staff slot, which hires its worker.
  template <class T>
  T* Hire(Spot slot) {
    LocationNone* s = At<LocationNone>(slot);
    s->gameObject()->SetActive(true);
    Frames();
    T* worker = s->goActives.front()->GetComponent<T>();
    EXPECT_NE(worker, nullptr);
    EXPECT_TRUE(worker->isInit);
    return worker;
  }

  // Lays `n` items of the stack's goods straight into its free slots.
  static void Fill(ItemPosition& stack, int n) {
    for (int k = 0; k < n && stack.GetIndexEmpty() >= 0; ++k) {
      ItemBase* item = ItemController::Live()->BorrowItem(stack.itemType);
      item->gameObject()->SetActive(true);
      stack.PushItem(item, stack.GetIndexEmpty());
    }
  }

  // The fries shelf half full with fries ready at the fryer, the potato shelf (later in
  // map order) empty: the shelf and machine the shelf worker sets off for first.
  void ExpectFirstShelf(bool isPotatoFieldBuilt, Spot expected) {
    Field()->gameObject()->SetActive(isPotatoFieldBuilt);
    Fill(Shelf(kFriesShelf)->product, 3);
    Fill(Fryer()->product, 2);
    auto* worker = Hire<PlayerAIShelvesController>(kShelfSlot);
    auto* s = worker->states();
    ASSERT_TRUE(RunUntil([&] { return s->currentState == s->moveToMachine.get(); }, 20.0));
    EXPECT_EQ(worker->shelvesCurrent.Get(), Shelf(expected));
    EXPECT_EQ(worker->machineCurrent.Get(), expected == kPotatoShelf ? Field() : Fryer());
  }

  // Runs until the condition holds or the game time runs out; true when it held.
  template <class F>
  bool RunUntil(F done, double seconds) {
    const double end = Time::time + seconds;
    while (!done()) {
      if (Time::time > end) return false;
      Frames();
    }
    return true;
  }

  void ExpectItemsAccounted() { test::ExpectItemsAccounted(map); }
};

TEST_F(StaffTest, AFarmerKeepsTheFryerSuppliedAndThenWaitsAtHome) {
  auto* farmer = Hire<PlayerAIMachineController>(kFarmerSlot);
  ASSERT_EQ(farmer->listLocationMachinePruduct.size(), 1u);
  EXPECT_EQ(farmer->listLocationMachinePruduct[0].Get(), Fryer());
  EXPECT_EQ(farmer->listAllMachine.size(), 3u);
  EXPECT_EQ(farmer->curentMax, 3);
  // Nobody else brings potatoes: a fryer full of fries was kept supplied by the farmer.
  ASSERT_TRUE(RunUntil([&] { return Fryer()->product.IsFullStack(); }, 90.0));
  ExpectItemsAccounted();
  // With the fryer full and its input stocked it has nothing to do and goes home.
  auto* s = farmer->states();
  ASSERT_TRUE(RunUntil(
      [&] { return s->currentState == s->idleState.get() && farmer->FloorDistance(farmer->posIdle) < 0.5f; }, 30.0));
  const glm::vec3 home = farmer->transform()->position();
  RunFor(5.0);
  EXPECT_EQ(s->currentState, s->idleState.get());
  EXPECT_LT(glm::length(farmer->transform()->position() - home), 0.05f);
}

TEST_F(StaffTest, AFarmerOnlyChoosesAMachineItCanFetchSomethingFor) {
  auto* farmer = Hire<PlayerAIMachineController>(kFarmerSlot);
  auto* fields = Field();
  fields->gameObject()->SetActive(false);  // no potatoes anywhere
  Frames();
  EXPECT_EQ(farmer->GetMachineBlank(), nullptr);
  fields->gameObject()->SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return fields->IsHaveProduct(); }, 5.0));
  EXPECT_EQ(farmer->GetMachineBlank(), Fryer());
  // A fryer without fries whose input is full needs nothing: the farmer is free.
  ItemPosition& input = Fryer()->materials.front();
  Fill(input, input.GetNumberSlotBlank());
  Fryer()->ieWaitMakeProduct.Stop();  // keep the fryer from working the potatoes off
  EXPECT_EQ(farmer->GetMachineBlank(), nullptr);
}

TEST_F(StaffTest, AFarmerTakesWhatTheFryerLacksFromTheLatestFieldInMapOrderThatHasPotatoes) {
  At<LocationMachine>(kField2)->gameObject()->SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return Field()->product.IsFullStack() && At<LocationMachine>(kField2)->product.IsFullStack(); },
                       20.0));
  Fill(Fryer()->materials.front(), 2);  // room for two more
  auto* farmer = Hire<PlayerAIMachineController>(kFarmerSlot);
  auto* s = farmer->states();
  ASSERT_TRUE(RunUntil([&] { return s->currentState == s->pushMaterial.get(); }, 30.0));
  EXPECT_EQ(s->GetMaterial->machineMaterialCurrent.Get(), At<LocationMachine>(kField2));
  EXPECT_EQ(s->GetMaterial->listMachineContainMeterial.size(), 2u);
  EXPECT_EQ(farmer->itemTypeCurrent, ItemType::KHOAI_TAY);
  EXPECT_EQ(std::count_if(farmer->items.begin(), farmer->items.end(), [](const Ref<ItemBase>& i) { return bool(i); }),
            2);
  EXPECT_EQ(Field()->product.CountItem(), 4);  // the earlier field was left alone
}

TEST_F(StaffTest, AShelfWorkerServesAnEmptyShelfBeforeAHalfFullOneEvenLaterInMapOrder) {
  ExpectFirstShelf(/*isPotatoFieldBuilt=*/true, kPotatoShelf);
}

// Empty shelves take their turns: the one the worker stocked longest ago comes first
// (those it never stocked before, in map order), so none waits while another is
// restocked again and again.
TEST_F(StaffTest, OfTwoEmptyShelvesTheShelfWorkerServesTheOneItStockedLongestAgo) {
  auto* worker = Hire<PlayerAIShelvesController>(kShelfSlot);
  LocationShelves* fries = Shelf(kFriesShelf);
  LocationShelves* potato = Shelf(kPotatoShelf);
  auto order = [&] {
    std::vector<Ref<LocationShelves>> list;
    worker->GetShelvesBlank(list);
    return std::vector<LocationShelves*>{list.at(0).Get(), list.at(1).Get()};
  };
  EXPECT_EQ(order(), (std::vector<LocationShelves*>{fries, potato}));
  RunFor(1.0);
  worker->NoteStocked(fries);
  EXPECT_EQ(order(), (std::vector<LocationShelves*>{potato, fries}));
  RunFor(1.0);
  worker->NoteStocked(potato);
  EXPECT_EQ(order(), (std::vector<LocationShelves*>{fries, potato}));
}

TEST_F(StaffTest, AShelfWorkerPassesOverAnEmptyShelfWhoseGoodsNoMachineHasReady) {
  ExpectFirstShelf(/*isPotatoFieldBuilt=*/false, kFriesShelf);
}

TEST_F(StaffTest, AShelfWorkerRestocksBothShelvesFromTheFieldAndTheFryer) {
  Hire<PlayerAIMachineController>(kFarmerSlot);
  auto* worker = Hire<PlayerAIShelvesController>(kShelfSlot);
  EXPECT_EQ(worker->listLocationSheves.size(), 2u);
  EXPECT_EQ(worker->listLocationMachine.size(), 3u);
  ASSERT_TRUE(RunUntil([&] { return Shelf(kPotatoShelf)->IsHaveProduct() && Shelf(kFriesShelf)->IsHaveProduct(); },
                       120.0));
  ExpectItemsAccounted();
}

TEST_F(StaffTest, AShelfWorkerWhoseShelfFillsMeanwhileDumpsItsLoadAfterFiveAndAHalfSeconds) {
  auto* worker = Hire<PlayerAIShelvesController>(kShelfSlot);
  auto* s = worker->states();
  // It sets off for the field's potatoes and carries them to the potato shelf ...
  ASSERT_TRUE(RunUntil([&] { return s->currentState == s->moveToShelves.get(); }, 60.0));
  ASSERT_EQ(worker->shelvesCurrent.Get(), Shelf(kPotatoShelf));
  const int carried = static_cast<int>(std::count_if(worker->items.begin(), worker->items.end(),
                                                      [](const Ref<ItemBase>& i) { return bool(i); }));
  EXPECT_EQ(carried, 3);
  // ... which somebody else fills while it walks.
  ItemPosition& shelf = Shelf(kPotatoShelf)->product;
  Fill(shelf, shelf.GetNumberSlotBlank());
  auto* at = s->moveToShelves.get();
  using Step = PlayerAIShelvesWithShelvesState::StateShelves;
  ASSERT_TRUE(RunUntil([&] { return at->stateCurrent == Step::PUSH_PRODUCT; }, 30.0));
  const double arrived = Time::time;
  ASSERT_TRUE(RunUntil([&] { return s->currentState == s->moveToTrash.get(); }, 10.0));
  EXPECT_NEAR(Time::time - arrived, 5.5, 0.1);
  // Everything goes into the trash, one every 0.5 s, and the worker looks for work again.
  ASSERT_TRUE(RunUntil([&] { return s->currentState != s->moveToTrash.get(); }, 30.0));
  EXPECT_TRUE(worker->IsEmpty());
  EXPECT_EQ(Shelf(kPotatoShelf)->product.CountItem(), 6);
  RunFor(0.5);
  ExpectItemsAccounted();
}

TEST_F(StaffTest, AHiredCashierStandsAtItsPostFacingTheCounterAndTheDeskServesWithoutThePlayer) {
  auto* cashier = Hire<PlayerAICashierController>(kCashierSlot);
  auto* desk = At<LocationCashier>(kDesk);
  EXPECT_EQ(cashier->locationCashier.Get(), desk);
  using Step = PlayerAICashierMoveToCasherState::StateCashier;
  auto* post = cashier->states()->moveToCasher.get();
  ASSERT_TRUE(RunUntil([&] { return post->stateCurrent == Step::ROTATION; }, 20.0));
  RunFor(1.2);
  EXPECT_LT(cashier->FloorDistance(post->transPosCashier->position()), 0.1f);
  const glm::vec3 forward = cashier->transform()->forward();
  EXPECT_NEAR(forward.z, -1.0f, 0.02f);  // the post's marker lies straight towards -z
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
  ASSERT_EQ(desk->cashiers.size(), 1u);
  EXPECT_EQ(desk->cashiers.front().Get(), cashier->gameObject());

  // A customer with potatoes on the shelf buys, queues and is served: money lands on the desk.
  Fill(Shelf(kPotatoShelf)->product, 4);
  map->AddProductItemStack(ItemType::KHOAI_TAY);
  map->_playerShopings.front()->SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return desk->curMoney > 0; }, 60.0));
}

// With a second desk built, a cashier without a desk mans the one nearest its start
// point (the first in map order of two equally near).
TEST_F(StaffTest, WithTwoDesksTheCashierMansTheOneNearestItsStart) {
  At<LocationCashier>(kDesk2)->gameObject()->SetActive(true);
  Frames();
  Transform* start = map->_mapController->transPosStart[2].Get();
  struct Case {
    glm::vec3 start;
    Spot desk;
  } cases[] = {
      {{-6, 0, -11}, kDesk2},  // 5 from the second desk, 6.4 from the first
      {{-2, 0, -9}, kDesk},    // 3 from the first
      {{-6, 0, -7}, kDesk},    // 4.1 from each
  };
  auto* cashier = Hire<PlayerAICashierController>(kCashierSlot);
  GameObject* body = cashier->gameObject();
  using Step = PlayerAICashierMoveToCasherState::StateCashier;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start.x << "," << c.start.z);
    body->SetActive(false);
    start->SetPosition(c.start);
    cashier->SetCashierTarget(nullptr);
    body->SetActive(true);
    auto* desk = At<LocationCashier>(c.desk);
    auto* other = At<LocationCashier>(c.desk == kDesk ? kDesk2 : kDesk);
    EXPECT_EQ(cashier->locationCashier.Get(), desk);
    auto* post = cashier->states()->moveToCasher.get();
    ASSERT_TRUE(RunUntil([&] { return post->stateCurrent == Step::ROTATION; }, 20.0));
    EXPECT_EQ(post->transPosCashier.Get(), desk->listTransQueue.front().Get());
    ASSERT_EQ(desk->cashiers.size(), 1u);
    EXPECT_EQ(desk->cashiers.front().Get(), body);
    EXPECT_TRUE(other->cashiers.empty());
  }
}

// A hired cashier switched off leaves the desk without a server; switched on again it
// starts from its start point, walks back to its post and the desk serves once more.
TEST_F(StaffTest, ACashierSwitchedOffAndOnAgainWalksBackToItsPostAndTheDeskServesAgain) {
  auto* cashier = Hire<PlayerAICashierController>(kCashierSlot);
  auto* desk = At<LocationCashier>(kDesk);
  GameObject* body = cashier->gameObject();
  using Step = PlayerAICashierMoveToCasherState::StateCashier;
  ASSERT_TRUE(RunUntil([&] { return cashier->states()->moveToCasher->stateCurrent == Step::ROTATION; }, 20.0));
  ASSERT_EQ(desk->cashiers.size(), 1u);

  body->SetActive(false);
  // A customer reaches the counter meanwhile and waits unserved.
  Fill(Shelf(kPotatoShelf)->product, 4);
  map->AddProductItemStack(ItemType::KHOAI_TAY);
  map->_playerShopings.front()->SetActive(true);
  auto* customer = map->_playerShopings.front()->GetComponent<PlayerAIShopingController>();
  ASSERT_TRUE(RunUntil([&] { return !desk->customers.empty() && desk->customers.front().Get() == customer; }, 60.0));
  RunFor(10.0);
  EXPECT_EQ(desk->curMoney, 0);

  body->SetActive(true);
  EXPECT_LT(cashier->FloorDistance(map->_mapController->transPosStart[2]->position()), 0.1f);
  auto* post = cashier->states()->moveToCasher.get();
  EXPECT_EQ(post->stateCurrent, Step::MOVE_TO_CASHIER);
  ASSERT_TRUE(RunUntil([&] { return post->stateCurrent == Step::ROTATION; }, 20.0));
  EXPECT_LT(cashier->FloorDistance(post->transPosCashier->position()), 0.1f);
  ASSERT_EQ(desk->cashiers.size(), 1u);
  EXPECT_EQ(desk->cashiers.front().Get(), body);
  ASSERT_TRUE(RunUntil([&] { return desk->curMoney > 0; }, 20.0));
}

TEST_F(StaffTest, ACashierWhoseDeskHasNoPostStandsWhereTheDeskCountsItsServer) {
  auto* desk = At<LocationCashier>(kDesk);
  desk->listTransQueue.clear();
  auto* cashier = Hire<PlayerAICashierController>(kCashierSlot);
  using Step = PlayerAICashierMoveToCasherState::StateCashier;
  auto* post = cashier->states()->moveToCasher.get();
  ASSERT_TRUE(RunUntil([&] { return post->stateCurrent == Step::ROTATION; }, 20.0));
  ASSERT_EQ(desk->cashiers.size(), 1u);
  EXPECT_EQ(desk->cashiers.front().Get(), cashier->gameObject());
}

TEST_F(StaffTest, LevelsBoughtThroughTheProfileChangeCarryAndSpeedAtOnceAndTheBoosterAddsToThem) {
  auto* farmer = Hire<PlayerAIMachineController>(kFarmerSlot);
  NavAgent* agent = farmer->navMeshAgent.Get();
  ASSERT_NE(agent, nullptr);
  Frames();
  EXPECT_FLOAT_EQ(agent->speed, 3.0f);
  EXPECT_EQ(farmer->curentMax, 3);
  // Carrying potatoes when the levels come: the new capacity counts from the next take.
  ASSERT_TRUE(RunUntil([&] { return !farmer->IsEmpty(); }, 60.0));
  GameData::userData.money = 1000;
  GameData* data = GameData::Live();
  ASSERT_NE(data, nullptr);
  int answers = 0;
  data->RequestUpdateWorkStack(0, 0, 0, [&](bool ok) { answers += ok; });
  data->RequestUpdateWorkSpeed(0, 0, 0, [&](bool ok) { answers += ok; });
  ASSERT_EQ(answers, 2);
  EXPECT_EQ(farmer->curentMax, 4);
  EXPECT_FLOAT_EQ(farmer->speed, 3.5f);
  Frames();
  EXPECT_FLOAT_EQ(agent->speed, 3.5f);
  data->BoosterStaff(5.0f);
  Frames();
  EXPECT_FLOAT_EQ(agent->speed, 5.0f);
  EXPECT_TRUE(farmer->objFxBooster->activeSelf());
  RunFor(6.0);
  EXPECT_FLOAT_EQ(agent->speed, 3.5f);
  EXPECT_FALSE(farmer->objFxBooster->activeSelf());
}

// A worker shuffling to and fro in a crowd (customers standing in front of the shelves,
// the shelves behind it) wins no ground toward the end of its way: it is held up after
// 3 s, so that it steps aside and then walks on through the others, however far each
// shuffle takes it. One that gets on, zigzagging as much, never is.
class StaffWalkTest : public EngineTest {};

TEST_F(StaffWalkTest, AWorkerShufflingToAndFroIsHeldUpOneGettingOnIsNot) {
  struct Case {
    const char* what;
    float speed;  // world units a second toward the end of its way
    bool isHeldUp;
  };
  const Case cases[] = {
      {"shuffling half a unit to and fro, every half second", 0.0f, true},
      {"walking on at one unit a second, as zigzagging", 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* object = engine.CreateObject("Worker", nullptr, false);  // no states of its own
    auto* worker = object->AddComponent<PlayerAIShelvesController>();
    worker->posTarget = {-10.0f, 0.0f, 2.5f};
    staff::WalkGuard guard;
    const double start = Time::time;
    while (Time::time < start + 4.0) {
      const double t = Time::time - start;
      const float shuffle = static_cast<int>(t * 2.0) % 2 ? 0.5f : 0.0f;
      worker->transform()->SetPosition({6.0f - c.speed * static_cast<float>(t) + shuffle, 0.0f, 2.5f});
      staff::KeepWalking(worker, guard, nullptr);
      Frame();
    }
    EXPECT_EQ(guard.heldUps > 0, c.isHeldUp);
    Destroy(object);
  }
}

}  // namespace
}  // namespace sf::test
