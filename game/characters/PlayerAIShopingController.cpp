#include "game/characters/PlayerAIShopingController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterMover.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemBox.h"
#include "game/floor/LocationCashier.h"
#include "game/floor/LocationShelves.h"
#include "game/floor/MapController.h"
#include "game/ui/UIShopingTask.h"

namespace sf {

REGISTER_COMPONENT(PlayerAIShopingController, SF_PLAYER_AI_FIELDS, FIELD(uiShopingTask), FIELD(objShelves),
                   FIELD(transModel));

namespace {
// Two distances for the same spot: within 1.5 the customer counts as arrived and asks to be
// served, then it closes up until it stands within 0.3.
constexpr float kQueueArrive = 1.5f;  // world units
constexpr float kQueueStand = 0.3f;   // world units: standing on its queue spot
// Limits the closing up, so a customer that can't get within kQueueStand still comes to a halt.
constexpr float kQueueCloseUpSeconds = 3.0f;
constexpr float kQueueHeldUpSeconds = 4.0f;  // without coming kQueueProgress closer
constexpr float kQueueProgress = 0.1f;       // world units
constexpr float kExitArrive = 0.5f;   // world units
constexpr double kTurnHeldUpSeconds = 2.0;  // held up this long near an empty shelf: wait
constexpr float kTurnNear = 3.0f;           // world units from the shelf's spot it walks to
}  // namespace

// ---- the customer ------------------------------------------------------------------------

PlayerAIShopingStateController* PlayerAIShopingController::states() const {
  return StatesAs<PlayerAIShopingStateController>();
}

void PlayerAIShopingController::OnEnable() { JoinMap(); }

void PlayerAIShopingController::OnDisable() {
  if (LocationCashier* desk = locationCashier.Get()) desk->RemoveCustomer(this);
  locationCashier = nullptr;
  PlayerAIController::OnDisable();  // leaves every location it stands in
}

void PlayerAIShopingController::Init() {
  PlayerAIController::Init();
  MakeStateController<PlayerAIShopingStateController>();
}

glm::vec3 PlayerAIShopingController::ShoppingEntrance() const {
  GamePlayController* map = GamePlayController::Live();
  MapController* points = map ? map->_mapController.Get() : nullptr;
  Transform* entrance = points ? points->GetPosShopping() : nullptr;
  return entrance ? entrance->position() : transform()->position();
}

void PlayerAIShopingController::Active(glm::vec3 pos) {
  PlayerAIController::Active(pos);
  if (objShelves) objShelves->SetActive(true);
  cashierLocations.clear();
  listShelves.clear();
  GamePlayController* map = GamePlayController::Live();
  if (map)
    for (const Ref<LocationBase>& l : map->_locations) {
      if (auto* desk = dynamic_cast<LocationCashier*>(l.Get())) cashierLocations.push_back(desk);
      if (auto* shelf = dynamic_cast<LocationShelves*>(l.Get())) listShelves.push_back(shelf);
    }

  glm::vec3 at = ShoppingEntrance();
  at.y = 0;
  if (NavAgent* agent = navMeshAgent.Get()) agent->Warp(at);
  transform()->SetPosition(at);

  taskWoksDoing.clear();
  taskWorks.clear();
  money = 0;
  if (map) std::tie(taskWorks, money) = map->GetAITaskWorks();
  for (const TaskShoping& line : taskWorks) taskWoksDoing.push_back(TaskShoping{line.idItem, 0});

  states()->StartAction();
  isActiveShoping = true;
}

void PlayerAIShopingController::DeActive() {
  if (playerStateController) playerStateController->currentState = nullptr;
  isActiveShoping = false;
  gameObject()->SetActive(false);
  if (GamePlayController* map = GamePlayController::Live()) map->RequestActiveCustomer();
}

void PlayerAIShopingController::CashierNext(Transform* tran) {
  if (PlayerAIShopingStateController* s = states()) s->pushProductCashierState->CashierNext(tran);
}

// Nothing waits for the box to land, hence the empty callback. The state changes inside this call,
// so code that leads here has to check the current state afterwards. The amount returned came with
// the list and is not worked out from the goods taken.
int PlayerAIShopingController::PaymentDone(ItemBox* box) {
  PlayerBaseController::PushItem(box, Callback{});
  if (PlayerAIShopingStateController* s = states()) s->TransitionToState(s->endShopingState.get());
  return money;
}

// Turns what is still missing into what has been taken: with 5 wanted and 2 remaining it stores 3,
// and the bubble shows 3 of 5. The first line of that type is the one updated.
void PlayerAIShopingController::UpdateTaskWorks(ItemType idItem, int quantityRemain) {
  for (size_t i = 0; i < taskWorks.size() && i < taskWoksDoing.size(); ++i) {
    if (taskWorks[i].idItem != idItem) continue;
    taskWoksDoing[i].quantity = taskWorks[i].quantity - quantityRemain;
    if (UIShopingTask* bubble = uiShopingTask.Get())
      bubble->ShowTask(idItem, taskWoksDoing[i].quantity, taskWorks[i].quantity);
    return;
  }
}

void PlayerAIShopingController::PlayAnimIdle() { PlayAnim(animIdleCarryTrigger); }

void PlayerAIShopingController::PlayAnimMove() {
  PlayAnim(animMoveCarryTrigger);
  // Uses the agent's present speed, booster included, so the steps keep pace with the walk: at
  // twice speedAnimDefault the ratio is 2.
  if (NavAgent* agent = navMeshAgent.Get()) SetAnimSpeed(agent->speed / GameConfig::speedAnimDefault);
}

void PlayerAIShopingController::CheckBonusSpeedBooter() {
  const bool isBoost = GameData::userData.timeBonusSpeedShopping > 0;
  // Worked out from the base speed on each call, so repeated calls do not pile up bonuses.
  if (NavAgent* agent = navMeshAgent.Get()) agent->speed = speed + (isBoost ? speedBonusWithBooter : 0.0f);
  if (objFxBooster) objFxBooster->SetActive(isBoost);
}

// ---- the state controller ----------------------------------------------------------------

void PlayerAIShopingStateController::Init(PlayerAIController* character) {
  PlayerAIStateController::Init(character);
  MakeStates(endShopingState, getProductShelvesState, pushProductCashierState);
}

// ---- shelves -----------------------------------------------------------------------------

void PlayerAIShopingWithShelvesState::Init(StateControllerFsm* stateController) {
  PlayerStateAbs::Init(stateController);
  playerController = CharacterAs<PlayerAIShopingController>();
}

void PlayerAIShopingWithShelvesState::StartState() {
  PlayerStateAbs::StartState();
  stateCurrent = StateShoping::NONE;
  shelvesCurrent = nullptr;
  quantityRequest = 0;
  isDoingGetItem = false;
  timeCountRequest = timeRequestGet;  // the first take on the frame of arrival
  // This may already hand over to the cashier. SetRunToShelves then does nothing, because
  // isStartState is down.
  GetShelvesTarget();
  SetRunToShelves();
}

void PlayerAIShopingWithShelvesState::GetShelvesTarget() {
  PlayerAIShopingController* c = playerController;
  shelvesCurrent = nullptr;
  itemCurrent = ItemType::ALL;
  quantityRequest = 0;
  bool isFound = false;
  for (size_t i = 0; i < c->taskWorks.size() && i < c->taskWoksDoing.size(); ++i) {
    const int wanted = c->taskWorks[i].quantity;
    const int have = c->taskWoksDoing[i].quantity;
    if (have >= wanted) continue;
    itemCurrent = c->taskWorks[i].idItem;
    quantityRequest = wanted - have;
    if (UIShopingTask* bubble = c->uiShopingTask.Get()) bubble->ShowTask(itemCurrent, have, wanted);
    isFound = true;
    break;
  }
  if (isFound)
    for (const Ref<LocationShelves>& shelf : c->listShelves) {
      // A shelf not built yet is never reached: only a standing one counts.
      if (!shelf || !shelf->gameObject()->activeInHierarchy()) continue;
      if (shelf->product.itemType != itemCurrent) continue;
      shelvesCurrent = shelf;
      return;
    }
  isStartState = false;
  playerStateController->TransitionToState(StatesAs<PlayerAIShopingStateController>()->pushProductCashierState.get());
}

// Starts a walk to a new shelf and also resumes one after a wait. The guard is replaced so that
// time held up on the previous walk doesn't count towards this one.
void PlayerAIShopingWithShelvesState::SetRunToShelves() {
  if (!shelvesCurrent || !isStartState) return;
  playerController->isMoving = true;
  playerController->WalkTo(shelvesCurrent.Get());
  walkGuard = staff::WalkGuard{};
  stateCurrent = StateShoping::MOVE_TO_SHELVES;
}

// Example: with since at 10, the answer stays false until the clock reaches 12, and it is also
// false while asideUntil is zero or more. Then the customer must be within 3 of its spot, so one
// stuck far away keeps trying to walk.
bool PlayerAIShopingWithShelvesState::IsWaitingTurn() const {
  const LocationShelves* shelf = shelvesCurrent.Get();
  if (!shelf || shelf->IsHaveProduct()) return false;
  if (walkGuard.since < 0 || walkGuard.asideUntil >= 0 || Time::time - walkGuard.since < kTurnHeldUpSeconds)
    return false;
  return playerController->FloorDistance(playerController->posTarget) < kTurnNear;  // the shelf's spot it walks to
}

void PlayerAIShopingWithShelvesState::UpdateState() {
  if (!isStartState) return;
  PlayerAIShopingController* c = playerController;
  if (stateCurrent == StateShoping::WAIT_TURN) {
    if (shelvesCurrent && shelvesCurrent->IsHaveProduct()) SetRunToShelves();
    return;
  }
  if (stateCurrent == StateShoping::MOVE_TO_SHELVES) {
    // Touching is tested before waiting, so a customer that has reached an empty shelf stands
    // there for stock rather than going into WAIT_TURN.
    if (!c->IsTouching(shelvesCurrent.Get())) {
      if (IsWaitingTurn()) {
        stateCurrent = StateShoping::WAIT_TURN;
        c->Halt(true);
        return;
      }
      staff::KeepWalking(c, walkGuard, shelvesCurrent.Get());
      return;
    }
    stateCurrent = StateShoping::GET_PRODUCT;
    c->isMoving = false;
    c->Halt(true);
  }
  if (stateCurrent != StateShoping::GET_PRODUCT) return;
  // While an item is on its way the interval stands still, so it runs from the landing and not
  // from the take.
  if (isDoingGetItem) return;
  timeCountRequest += Time::deltaTime;
  // The small margin accepts sums of frame times that fall just short through rounding: with an
  // interval of 0.5, a sum of 0.499995 is enough.
  if (timeCountRequest + 1e-5f < timeRequestGet) return;
  // Not refilled when the customer changes shelves, so the take without a delay happens at the
  // first shelf and later ones begin with a full interval.
  timeCountRequest = 0;
  UpdateLocationShelves();
}

void PlayerAIShopingWithShelvesState::UpdateLocationShelves() {
  LocationShelves* shelf = shelvesCurrent.Get();
  if (!shelf || !shelf->IsHaveProduct()) return;
  ItemBase* item = shelf->PopItem();
  if (!item) return;
  // Raised before the push, so that the callback is what lowers it again even if it were to run at
  // once. The amounts change here, as the item leaves the shelf, and not when it lands.
  isDoingGetItem = true;
  --quantityRequest;
  playerController->UpdateTaskWorks(itemCurrent, quantityRequest);
  Ref<PlayerAIShopingController> owner(playerController);
  playerController->PlayerBaseController::PushItem(item, [this, owner] {
    // The customer may have been switched off (and given fresh states) meanwhile.
    if (!owner || !owner->states() || owner->states()->getProductShelvesState.get() != this) return;
    // The last item of a line has landed: choose the next line's shelf, or go to the cashier if
    // none is found. With items still missing, the customer stays for another take.
    if (quantityRequest == 0 && isStartState) {
      stateCurrent = StateShoping::NONE;
      GetShelvesTarget();
      SetRunToShelves();
    }
    isDoingGetItem = false;
  });
}

// ---- cashier -----------------------------------------------------------------------------

void PlayerAIShopingWithCashierState::Init(StateControllerFsm* stateController) {
  PlayerStateAbs::Init(stateController);
  playerController = CharacterAs<PlayerAIShopingController>();
}

void PlayerAIShopingWithCashierState::StartState() {
  PlayerStateAbs::StartState();
  PlayerAIShopingController* c = playerController;
  isMoving = false;
  GamePlayController* map = GamePlayController::Live();
  auto* desk = map ? dynamic_cast<LocationCashier*>(
                         map->GetLocationNearestByType(LocationType::CASHIER, c->transform()->position()))
                   : nullptr;
  c->locationCashier = desk;
  if (!desk) {
    c->Halt(true);  // no desk on the map: it stands where it is
    return;
  }
  Transform* spot = desk->LineUp(c);
  StartWalk(spot ? spot->position() : desk->transform()->position());
  if (UIShopingTask* bubble = c->uiShopingTask.Get()) bubble->ShowCashier();
}

// Also called when the line moves up, perhaps in the middle of a walk or while closing up.
// closingUpSeconds must be cleared, as UpdateState deals with it first and would return before it
// looked at the new walk.
void PlayerAIShopingWithCashierState::StartWalk(glm::vec3 spot) {
  closingUpSeconds = 0.0f;
  posTarget = spot;
  nearestSoFar = playerController->FloorDistance(spot);
  heldUpSeconds = 0.0f;
  isWalkResent = false;
  isMoving = true;
  playerController->isMoving = true;
  playerController->WalkTo(posTarget);
}

// Says when to stop waiting for the walk, which need not mean being there. Held up for 4 s, the
// customer sends the walk once more; after another 4 s without progress it counts as arrived, so a
// blocked customer still gets to report to the desk.
bool PlayerAIShopingWithCashierState::IsWalkOver() {
  PlayerAIShopingController* c = playerController;
  const float distance = c->FloorDistance(posTarget);
  if (distance < kQueueArrive) return true;
  // Compared with the nearest distance so far, not the last frame's, so swaying back and forth is
  // no progress. From 10 away, the count restarts once it is closer than 9.9.
  if (distance < nearestSoFar - kQueueProgress) {
    nearestSoFar = distance;
    heldUpSeconds = 0.0f;
    return false;
  }
  heldUpSeconds += Time::deltaTime;
  if (heldUpSeconds < kQueueHeldUpSeconds) return false;
  if (isWalkResent) return true;
  isWalkResent = true;  // the way may have changed under it (a place built): once more
  heldUpSeconds = 0.0f;
  c->WalkTo(posTarget);
  return false;
}

void PlayerAIShopingWithCashierState::UpdateState() {
  if (!isStartState) return;
  PlayerAIShopingController* c = playerController;
  LocationCashier* desk = c->locationCashier.Get();
  if (closingUpSeconds > 0.0f) {
    // Standing still 1.5 short of its spot, a customer can block the one ahead of it in
    // the line for good; so it walks on onto its spot (or until it is held up).
    closingUpSeconds -= Time::deltaTime;
    if (c->FloorDistance(posTarget) < kQueueStand || closingUpSeconds <= 0.0f) {
      closingUpSeconds = 0.0f;
      c->Halt(true);
    }
    return;
  }
  if (!isMoving) {
    // Standing in the line: the first one keeps asking to be served, so a report the desk
    // could not take (it was still seeing the one before off) is not lost.
    if (desk && !desk->customers.empty() && desk->customers.front().Get() == c && !desk->ieWaitBoxItem.isRunning())
      desk->Payment(c);
    return;
  }
  if (!IsWalkOver()) return;
  isMoving = false;
  c->isMoving = false;
  if (desk) desk->Payment(c);
  // Being served may already have sent it on its way out.
  if (StatesAs<PlayerAIShopingStateController>()->currentState != this) return;
  closingUpSeconds = kQueueCloseUpSeconds;
}

void PlayerAIShopingWithCashierState::CashierNext(Transform* tran) {
  // Without a new spot, the present walk or stand goes on unchanged.
  if (!tran) return;
  StartWalk(tran->position());
}

// ---- leaving -----------------------------------------------------------------------------

void PlayerAIShopingEndState::Init(StateControllerFsm* stateController) {
  PlayerStateAbs::Init(stateController);
  playerController = CharacterAs<PlayerAIShopingController>();
}

void PlayerAIShopingEndState::StartState() {
  PlayerStateAbs::StartState();
  PlayerAIShopingController* c = playerController;
  c->WalkTo(c->ShoppingEntrance());
  walkGuard = staff::WalkGuard{};
  if (UIShopingTask* bubble = c->uiShopingTask.Get()) bubble->ShowHappy();
  isMoving = true;
  c->isMoving = true;
  if (c->objShelves) c->objShelves->SetActive(false);
  c->isActiveShoping = false;
  if (GamePlayController* map = GamePlayController::Live()) map->RequestActiveCustomer();
}

void PlayerAIShopingEndState::UpdateState() {
  if (!isStartState || !isMoving) return;
  PlayerAIShopingController* c = playerController;
  if (c->FloorDistance(c->posTarget) >= kExitArrive) {
    staff::KeepWalking(c, walkGuard, nullptr);
    return;
  }
  // The carried goods and the box are given back before the object is switched off, so the next
  // visit starts with empty hands. DeActive comes last because it ends this state.
  isMoving = false;
  c->isMoving = false;
  while (ItemBase* item = c->PlayerBaseController::PopItem()) item->GiveBack();
  c->Halt(true);
  c->DeActive();
}

}  // namespace sf
