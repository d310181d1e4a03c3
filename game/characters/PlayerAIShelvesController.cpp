#include "game/characters/PlayerAIShelvesController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterMover.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemBase.h"
#include "game/floor/LocationMachine.h"
#include "game/floor/LocationShelves.h"

namespace sf {

REGISTER_COMPONENT(PlayerAIShelvesController, SF_PLAYER_AI_FIELDS, FIELD(taskWords));

namespace {
constexpr float kShelfWorkerHomeArrive = 0.1f;  // world units: the walk home ends this close
constexpr float kHomeStay = 0.5f;    // world units: an idle worker this close stays put

bool Serves(const std::vector<ItemType>& goods, ItemType t) {
  return std::find(goods.begin(), goods.end(), t) != goods.end();
}
}  // namespace

// ---- the worker --------------------------------------------------------------------------

PlayerAIShelvesStateController* PlayerAIShelvesController::states() const {
  return StatesAs<PlayerAIShelvesStateController>();
}

void PlayerAIShelvesController::Init() {
  PlayerAIController::Init();
  MakeStateController<PlayerAIShelvesStateController>();
}

void PlayerAIShelvesController::Active(glm::vec3 pos) {
  PlayerAIController::Active(pos);
  listLocationSheves.clear();
  listLocationMachine.clear();
  timeStocked.clear();
  shelvesCurrent = nullptr;
  machineCurrent = nullptr;
  if (GamePlayController* map = GamePlayController::Live())
    for (const Ref<LocationBase>& l : map->_locations) {
      if (auto* shelf = dynamic_cast<LocationShelves*>(l.Get()); shelf && Serves(taskWords, shelf->product.itemType))
        listLocationSheves.push_back(shelf);
      if (auto* machine = dynamic_cast<LocationMachine*>(l.Get());
          machine && Serves(taskWords, machine->product.itemType))
        listLocationMachine.push_back(machine);
    }
  staff::PlaceAt(this, posStart);
  states()->StartAction();
}

void PlayerAIShelvesController::CheckBonusSpeedBooter() { staff::ApplyStaffBooster(this); }

// Example: three empty shelves, stocked at 40, never and 12, come out as second (-1), third (12),
// first (40). After them come the shelves with room. The caller takes the first shelf it can
// supply, so a shelf listed twice does no harm.
void PlayerAIShelvesController::GetShelvesBlank(std::vector<Ref<LocationShelves>>& listShelves) const {
  std::vector<size_t> empty;
  for (size_t k = 0; k < listLocationSheves.size(); ++k)
    if (staff::IsBuilt(listLocationSheves[k].Get()) && listLocationSheves[k]->IsEmpty()) empty.push_back(k);
  // timeStocked stays empty until the first NoteStocked after Active, so a missing entry has to
  // read as never stocked.
  auto stocked = [this](size_t k) { return k < timeStocked.size() ? timeStocked[k] : -1.0; };
  // The sort must be stable: shelves with equal times, such as several never stocked, keep their
  // map order.
  std::stable_sort(empty.begin(), empty.end(), [&](size_t a, size_t b) { return stocked(a) < stocked(b); });
  for (size_t k : empty) listShelves.push_back(listLocationSheves[k]);
  for (const Ref<LocationShelves>& shelf : listLocationSheves)
    if (staff::IsBuilt(shelf.Get()) && shelf->IsHaveSlotBlank()) listShelves.push_back(shelf);
}

// resize fills in -1 for new entries and leaves the recorded times alone. A shelf that is not in
// the list changes no time.
void PlayerAIShelvesController::NoteStocked(const LocationShelves* shelf) {
  timeStocked.resize(listLocationSheves.size(), -1.0);
  for (size_t k = 0; k < listLocationSheves.size(); ++k)
    if (listLocationSheves[k].Get() == shelf) timeStocked[k] = Time::time;
}

LocationMachine* PlayerAIShelvesController::GetMachineHaveProduct(ItemType idItem) const {
  for (auto it = listLocationMachine.rbegin(); it != listLocationMachine.rend(); ++it) {
    LocationMachine* machine = it->Get();
    if (staff::IsBuilt(machine) && machine->product.itemType == idItem && machine->IsHaveProduct()) return machine;
  }
  return nullptr;
}

// ---- the state controller ----------------------------------------------------------------

void PlayerAIShelvesStateController::Init(PlayerAIController* character) {
  PlayerAIStateController::Init(character);
  MakeStates(idleState, moveToIdleState, moveToMachine, moveToShelves, moveToTrash);
}

// ---- idle --------------------------------------------------------------------------------

void PlayerAIShelvesIdleState::Init(StateControllerFsm* stateController) {
  PlayerStateAbs::Init(stateController);
  playerController = CharacterAs<PlayerAIShelvesController>();
}

void PlayerAIShelvesIdleState::StartState() {
  PlayerStateAbs::StartState();
  playerController->PlayAnimIdle();
  timeCount = 0;
}

// The count restarts at zero and drops the excess, so two checks are slightly more than
// timeRecheck apart.
void PlayerAIShelvesIdleState::UpdateState() {
  if (!isStartState) return;
  timeCount += Time::deltaTime;
  if (timeCount <= timeRecheck) return;
  timeCount = 0;
  CheckGetToProduct();
}

void PlayerAIShelvesIdleState::CheckGetToProduct() {
  PlayerAIShelvesController* c = playerController;
  listShelvesTarget.clear();
  c->GetShelvesBlank(listShelvesTarget);
  for (const Ref<LocationShelves>& shelf : listShelvesTarget) {
    LocationMachine* source = c->GetMachineHaveProduct(shelf->product.itemType);
    if (!source) continue;
    c->shelvesCurrent = shelf;
    c->machineCurrent = source;
    isStartState = false;
    playerStateController->TransitionToState(StatesAs<PlayerAIShelvesStateController>()->moveToMachine.get());
    return;
  }
  MoveToPosIdle();
}

void PlayerAIShelvesIdleState::MoveToPosIdle() {
  PlayerAIShelvesController* c = playerController;
  if (staff::IsAt(c, c->posIdle, kHomeStay)) {
    c->PlayAnimIdle();
    return;
  }
  isStartState = false;
  playerStateController->TransitionToState(StatesAs<PlayerAIShelvesStateController>()->moveToIdleState.get());
}

// ---- walking home ------------------------------------------------------------------------

void PlayerAIShelvesMoveToPosIdleState::Init(StateControllerFsm* stateController) {
  PlayerStateAbs::Init(stateController);
  // Holds the worker by its base type, so that other kinds of worker can use this state as well.
  worker = playerStateController ? playerStateController->playerController : nullptr;
}

void PlayerAIShelvesMoveToPosIdleState::StartState() {
  PlayerStateAbs::StartState();
  worker->isMoving = true;
  worker->WalkTo(worker->posIdle);
}

void PlayerAIShelvesMoveToPosIdleState::UpdateState() {
  if (!isStartState) return;
  CheckEndState();
}

void PlayerAIShelvesMoveToPosIdleState::CheckEndState() {
  if (!staff::IsAt(worker, worker->posTarget, kShelfWorkerHomeArrive)) {
    staff::KeepWalking(worker, walk, nullptr);
    return;
  }
  worker->isMoving = false;
  isStartState = false;
  playerStateController->TransitionToState(StatesAs<PlayerAIShelvesStateController>()->idleState.get());
}

// ---- at the machine ----------------------------------------------------------------------

void PlayerAIShelvesWithMachineState::Init(StateControllerFsm* stateController) {
  PlayerStateAbs::Init(stateController);
  playerController = CharacterAs<PlayerAIShelvesController>();
}

void PlayerAIShelvesWithMachineState::StartState() {
  PlayerStateAbs::StartState();
  PlayerAIShelvesController* c = playerController;
  c->WalkTo(c->machineCurrent.Get());
  c->isMoving = true;
  stateCurrent = StateShelves::MOVE_TO_MACHINE;
  timeCountRequest = timeRequestGet;  // the first take on the frame of arrival
  numberProductInMachine = 0;
  LocationShelves* shelf = c->shelvesCurrent.Get();
  numberProductNeed = shelf ? shelf->GetNumberSlotBlank() : 0;
  if (numberProductNeed <= 0 || !c->machineCurrent) {
    isStartState = false;
    playerStateController->TransitionToState(StatesAs<PlayerAIShelvesStateController>()->idleState.get());
  }
}

void PlayerAIShelvesWithMachineState::UpdateState() {
  if (!isStartState) return;
  PlayerAIShelvesController* c = playerController;
  if (stateCurrent == StateShelves::MOVE_TO_MACHINE) {
    if (!c->IsTouching(c->machineCurrent.Get())) {
      staff::KeepWalking(c, walk, c->machineCurrent.Get());
      return;
    }
    // Arrival falls through to the exchange below, which is what lets the first take happen on
    // this same frame.
    stateCurrent = StateShelves::GET_PRODUCT;
    c->isMoving = false;
    c->Halt(true);
  }
  if (stateCurrent != StateShelves::GET_PRODUCT) return;
  if (!staff::ExchangeDue(timeCountRequest, timeRequestGet)) return;
  UpdateLocationMachine();
}

void PlayerAIShelvesWithMachineState::UpdateLocationMachine() {
  PlayerAIShelvesController* c = playerController;
  if (c->IsFullStack()) {
    isStartState = false;
    playerStateController->TransitionToState(StatesAs<PlayerAIShelvesStateController>()->moveToShelves.get());
    return;
  }
  LocationMachine* machine = c->machineCurrent.Get();
  if (ItemBase* item = machine ? machine->PopItem() : nullptr) {
    Ref<PlayerAIShelvesController> owner(c);
    c->PlayerBaseController::PushItem(item, [this, owner] {
      // The worker may have been switched off (and given fresh states) meanwhile.
      if (!owner || !owner->states() || owner->states()->moveToMachine.get() != this) return;
      if (owner->states()->currentState != this || !isStartState) return;
      CheckNextMachine();
    });
  }
  c->PlayAnimIdle();
}

void PlayerAIShelvesWithMachineState::CheckNextMachine() {
  PlayerAIShelvesController* c = playerController;
  --numberProductNeed;
  if (numberProductNeed > 0) {
    LocationMachine* machine = c->machineCurrent.Get();
    if (machine && machine->MaxProductCanMake() > 0) return;
    LocationShelves* shelf = c->shelvesCurrent.Get();
    if (LocationMachine* other = shelf ? c->GetMachineHaveProduct(shelf->product.itemType) : nullptr) {
      c->machineCurrent = other;
      stateCurrent = StateShelves::MOVE_TO_MACHINE;
      c->isMoving = true;
      c->WalkTo(other);
      return;
    }
  }
  isStartState = false;
  playerStateController->TransitionToState(StatesAs<PlayerAIShelvesStateController>()->moveToShelves.get());
}

// ---- at the shelf ------------------------------------------------------------------------

void PlayerAIShelvesWithShelvesState::Init(StateControllerFsm* stateController) {
  PlayerStateAbs::Init(stateController);
  playerController = CharacterAs<PlayerAIShelvesController>();
}

void PlayerAIShelvesWithShelvesState::StartState() {
  PlayerStateAbs::StartState();
  PlayerAIShelvesController* c = playerController;
  c->WalkTo(c->shelvesCurrent.Get());
  c->isMoving = true;
  stateCurrent = StateShelves::MOVE_TO_SHELVES;
  // Starts at zero, unlike at the machine, so the first item is put away an interval after
  // arrival.
  timeCountRequest = 0;
  timeWaitCount = 0;
}

void PlayerAIShelvesWithShelvesState::UpdateState() {
  if (!isStartState) return;
  PlayerAIShelvesController* c = playerController;
  if (stateCurrent == StateShelves::MOVE_TO_SHELVES) {
    if (!c->IsTouching(c->shelvesCurrent.Get())) {
      staff::KeepWalking(c, walk, c->shelvesCurrent.Get());
      return;
    }
    stateCurrent = StateShelves::PUSH_PRODUCT;
    c->isMoving = false;
    c->Halt(false);
  }
  if (stateCurrent != StateShelves::PUSH_PRODUCT) return;
  if (!staff::ExchangeDue(timeCountRequest, timeRequestPush)) return;
  UpdateLocationShelves();
}

void PlayerAIShelvesWithShelvesState::UpdateLocationShelves() {
  PlayerAIShelvesController* c = playerController;
  LocationShelves* shelf = c->shelvesCurrent.Get();
  PlayerAIShelvesStateController* s = StatesAs<PlayerAIShelvesStateController>();
  if (shelf && shelf->IsHaveSlotBlank()) {
    if (ItemBase* item = c->PopItem(shelf->product.itemType)) {
      shelf->PushItem(item);
      c->NoteStocked(shelf);
      return;
    }
    isStartState = false;
    playerStateController->TransitionToState(s->idleState.get());
    return;
  }
  if (c->IsEmpty()) {
    isStartState = false;
    playerStateController->TransitionToState(s->idleState.get());
    return;
  }
  timeWaitCount += timeRequestPush;
  if (timeWaitCount <= timeWait) return;
  isStartState = false;
  playerStateController->TransitionToState(s->moveToTrash.get());
}

// ---- at the trash ------------------------------------------------------------------------

StateFsm* PlayerAIShelvesWithTrashState::NextWhenEmpty() {
  return StatesAs<PlayerAIShelvesStateController>()->idleState.get();
}

}  // namespace sf
