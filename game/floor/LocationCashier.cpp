#include "game/floor/LocationCashier.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Ease.h"
#include "game/characters/PlayerAICashierController.h"
#include "game/characters/PlayerAIShopingController.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemBox.h"
#include "game/floor/ItemController.h"
#include "game/services/SoundController.h"
#include "game/services/VibrationController.h"

namespace sf {

// The lower limit of 1 on the pile sizes matters: GetMoneyPosition divides by zMax and xMax.
REGISTER_COMPONENT(LocationCashier, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue), FIELD(vStart),
                   FIELD(vRange), FIELD(xMax, Between(1, 100)), FIELD(yMax, Between(1, 100)), FIELD(zMax, Between(1, 100)), FIELD(tranBox), FIELD(tranMoney),
                   FIELD(tranLinedUps));

namespace {
constexpr float kPayFlightSeconds = 0.1f;
constexpr float kTakeFlightSeconds = 0.2f;
const glm::vec3 kAbove{0.0f, 1.0f, 0.0f};

void PlayCashierSound(std::string_view name) {
  if (SoundController* s = SoundController::Live()) s->PlaySound(name);
}
void VibrateCashier() {
  if (VibrationController* v = VibrationController::Live()) v->VibrateOne();
}
ItemBase* Borrow(ItemType type) {
  ItemController* items = ItemController::Live();
  return items ? items->BorrowItem(type) : nullptr;
}
}  // namespace

void LocationCashier::Start() {
  customers.clear();
  itemMoneys.clear();
  cashiers.clear();
  customerPaying = nullptr;
  itemMax = std::max(xMax, 1) * std::max(yMax, 1) * std::max(zMax, 1);
  moneyMax = itemMax * GameConfig::MONEY_PER_TURN;
  curMoney = 0;
}

void LocationCashier::OnEnable() { AddProcessOpenMap(); }

void LocationCashier::OnDisable() {
  StopIEnumerator(ieWaitBoxItem);
  StopIEnumerator(ieWaitPaymentMoney);
  StopIEnumerator(ieWaitTakeMoney);
}

// ---- customers ---------------------------------------------------------------------------

Transform* LocationCashier::LineUp(PlayerAIShopingController* customer) {
  // The customer is added first, so customers.size() - 1 is its own place and cannot underflow.
  // With 3 spots, the fifth customer gets min(4, 2) = 2, the last spot.
  customers.push_back(customer);
  if (tranLinedUps.empty()) return transform();
  // More customers than spots: the extra ones wait at the last spot.
  const size_t k = std::min(customers.size() - 1, tranLinedUps.size() - 1);
  return tranLinedUps[k].Get();
}

void LocationCashier::Payment(PlayerAIShopingController* customer) {
  if (customerPaying && customerPaying.Get() != customer) return;  // another one is being served
  if (ieWaitBoxItem.isRunning()) return;
  if (customers.empty() || customers.front().Get() != customer) return;
  // The customer is noted even when nobody serves yet; OnTriggerEnter reads customerPaying to
  // resume the payment when the first server arrives.
  customerPaying = customer;
  if (cashiers.empty()) return;
  ieWaitBoxItem.Start(this, WaitBoxItem(customer));
}

bool LocationCashier::IsServer(Collider& other) {
  if (other.CompareTag(GameConfig::TAG_PLAYER)) return true;
  // Anything else tagged as a cashier serves only when it is a cashier worker.
  return other.CompareTag(GameConfig::TAG_CASHER) && other.GetComponentInParent<PlayerAICashierController>();
}

void LocationCashier::OnTriggerEnter(Collider& other) {
  LocationBase::OnTriggerEnter(other);
  if (!IsServer(other)) return;
  cashiers.push_back(other.gameObject());
  // Only the first server to arrive restarts a waiting payment. The running check keeps a packing
  // under way from being started twice.
  if (customerPaying && !ieWaitBoxItem.isRunning() && cashiers.size() == 1) Payment(customerPaying.Get());
}

void LocationCashier::OnTriggerExit(Collider& other) {
  LocationBase::OnTriggerExit(other);
  if (!IsServer(other)) return;
  RemoveServer(other.gameObject());
}

// Removes a single entry, since a server with two colliders in the trigger was added twice and
// still serves until both are gone.
void LocationCashier::RemoveServer(GameObject* who) {
  auto it = std::find_if(cashiers.begin(), cashiers.end(), [who](const Ref<GameObject>& g) { return g.Get() == who; });
  if (it != cashiers.end()) cashiers.erase(it);
}

Routine LocationCashier::WaitBoxItem(Ref<PlayerAIShopingController> customer) {
  ItemBox* box = dynamic_cast<ItemBox*>(Borrow(ItemType::BOX));
  if (box) {
    Transform* t = box->transform();
    t->SetParent(tranBox ? tranBox.Get() : transform(), false);
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalScale(glm::vec3(1.0f));
    t->SetLocalRotation(glm::quat(1, 0, 0, 0));
    box->gameObject()->SetActive(true);
  }
  PlayCashierSound("sfx_packOrder");
  VibrateCashier();
  co_await WaitSeconds(1.0);

  for (;;) {
    if (!customer || !customer->gameObject()->activeInHierarchy()) break;
    ItemBase* item = customer->PlayerBaseController::PopItem();
    if (!item) {
      co_await WaitSeconds(0.2);
      break;
    }
    if (GamePlayController* map = GamePlayController::Live()) map->AddItemBuyed(item->_itemType);
    if (box) box->PushItem(item);
    else item->GiveBack();
    co_await WaitSeconds(0.1);
  }
  if (box) box->CloseBox();
  co_await WaitSeconds(0.2);

  if (customer && customer->gameObject()->activeInHierarchy()) {
    const int money = customer->PaymentDone(box);
    PaymentMoney(money, customer->transform()->position());
  } else if (box) {
    box->GiveBack();  // the customer vanished while being served: nobody takes the box
  }
  co_await WaitSeconds(0.2);

  if (!customers.empty() && customers.front().Get() == customer.Get()) customers.erase(customers.begin());
  if (customerPaying.Get() == customer.Get()) customerPaying = nullptr;
  MoveQueueUp();
}

void LocationCashier::MoveQueueUp() {
  for (size_t k = 0; k < customers.size(); ++k) {
    PlayerAIShopingController* next = customers[k].Get();
    if (!next) continue;
    Transform* spot = tranLinedUps.empty() ? transform() : tranLinedUps[std::min(k, tranLinedUps.size() - 1)].Get();
    next->CashierNext(spot);
  }
}

void LocationCashier::RemoveCustomer(PlayerAIShopingController* customer) {
  auto it = std::find_if(customers.begin(), customers.end(),
                         [customer](const Ref<PlayerAIShopingController>& c) { return c.Get() == customer; });
  // A customer that is not queued, or was removed already, changes nothing, so a repeated call is
  // harmless to the queue.
  if (it == customers.end()) return;
  customers.erase(it);
  if (customerPaying.Get() == customer) {
    // Its goods went back with it; a packing under way hands the box back.
    customerPaying = nullptr;
  }
  MoveQueueUp();
}

// ---- money -------------------------------------------------------------------------------

glm::vec3 LocationCashier::GetMoneyPosition() const {
  // Fills a row along z, then the rows along x, then the next layer up. With xMax 3 and zMax 4,
  // item 17 gets z = 17 % 4 = 1, x = (17 / 4) % 3 = 1 and y = 17 / 12 = 1. The zero vector doubles
  // as the full mark, which is why vStart must not be zero.
  const int n = static_cast<int>(itemMoneys.size());
  if (n >= itemMax) return glm::vec3(0.0f);
  const int x = (n / zMax) % xMax;
  const int y = n / (zMax * xMax);
  const int z = n % zMax;
  return vStart + glm::vec3(vRange.x * x, vRange.y * y, vRange.z * z);
}

void LocationCashier::PaymentMoney(int money, glm::vec3 pos) {
  // The amount counts before the routine waits for the end of the frame, so it does not depend on
  // any bundle being borrowed or landing.
  curMoney += money;
  ieWaitPaymentMoney.Start(this, WaitPaymentMoney(money, pos));
}

Routine LocationCashier::WaitPaymentMoney(int money, glm::vec3 pos) {
  co_await EndOfFrame();
  Log::Debug("Money: {}", money);
  PlayCashierSound("sfx_cashIn");
  VibrateCashier();
  // One bundle flies in for each unit paid; those a full pile cannot keep vanish on
  // landing, and no more of them fly than the pile holds, so a large payment pictures the
  // same and does not borrow hundreds of bundles in one frame.
  int passingBundles = 0;
  for (int i = 0; i < money; ++i) {
    const glm::vec3 p = GetMoneyPosition();
    if (p == glm::vec3(0.0f) && passingBundles++ >= std::max(itemMax, 1)) continue;
    ItemBase* item = Borrow(ItemType::MONEY);
    if (!item) continue;
    Ref<ItemBase> ref(item);
    if (p == glm::vec3(0.0f)) {
      item->MoveNormal(tranMoney ? tranMoney.Get() : transform(), pos + kAbove, p, glm::vec3(0.0f), kPayFlightSeconds,
                       [ref] {
                         if (ref) ref->GiveBack();
                       },
                       Ease::InSine);
    } else {
      item->MoveNormal(tranMoney ? tranMoney.Get() : transform(), pos + kAbove, p, glm::vec3(0.0f), kPayFlightSeconds,
                       {}, Ease::InSine);
      itemMoneys.push_back(item);
    }
  }
}

// Every bundle starts at the pile's origin, whatever its place on the pile. The start is a world
// position but the target is relative to the desk, hence the subtraction. The bundle goes back to
// the pool on arrival.
void LocationCashier::FlyToPlayer(ItemBase* item, glm::vec3 pos) {
  Transform* origin = tranMoney ? tranMoney.Get() : transform();
  Ref<ItemBase> ref(item);
  item->MoveNormal(transform(), origin->position(), pos - transform()->position() + kAbove, glm::vec3(0.0f),
                   kTakeFlightSeconds,
                   [ref] {
                     if (ref) ref->GiveBack();
                   },
                   Ease::InSine);
}

void LocationCashier::TakeMoney(glm::vec3 pos) {
  if (curMoney <= 0) return;
  ieWaitTakeMoney.Start(this, WaitTakeMoney(pos));
}

Routine LocationCashier::WaitTakeMoney(glm::vec3 pos) {
  co_await EndOfFrame();
  if (curMoney <= 0) co_return;  // the thief was quicker
  GameData::Instance()->UpdateMoney(curMoney);
  // The money beyond what the pile shows flies off as one bundle per 5, but never more
  // bundles than the pile holds: takings left for hours would otherwise send thousands
  // in one frame and grow the money pool for ever. What is credited does not change.
  int extraBundles = 0;
  while (curMoney > moneyMax) {
    if (extraBundles++ >= std::max(itemMax, 1)) {
      curMoney -= GameConfig::MONEY_PER_TURN;
      continue;
    }
    if (ItemBase* item = Borrow(ItemType::MONEY)) {
      Transform* t = item->transform();
      t->SetParent(tranMoney ? tranMoney.Get() : transform(), false);
      t->SetLocalPosition(glm::vec3(0.0f));
      t->SetLocalScale(glm::vec3(1.0f));
      t->SetLocalRotation(glm::quat(1, 0, 0, 0));
      FlyToPlayer(item, pos);
    }
    curMoney -= GameConfig::MONEY_PER_TURN;
  }
  while (!itemMoneys.empty()) {
    Ref<ItemBase> item = itemMoneys.back();
    itemMoneys.pop_back();
    if (item) FlyToPlayer(item.Get(), pos);
  }
  curMoney = 0;
  PlayCashierSound("sfx_dolarFly");
  VibrateCashier();
}

void LocationCashier::ThiefTakeMoney() {
  if (curMoney <= 0) return;
  // Stops a collection still waiting for the end of its frame. The bundles then return to the pool
  // without a flight.
  StopIEnumerator(ieWaitTakeMoney);
  curMoney = 0;
  for (const Ref<ItemBase>& item : itemMoneys)
    if (item) item->GiveBack();
  itemMoneys.clear();
}

}  // namespace sf
