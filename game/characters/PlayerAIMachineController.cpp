#include "game/characters/PlayerAIMachineController.h"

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

namespace sf {

REGISTER_COMPONENT(PlayerAIMachineController, SF_PLAYER_AI_FIELDS, FIELD(taskWords));

namespace {
constexpr float kMachineWorkerHomeArrive = 0.5f;  // world units

}  // namespace

// ---- the worker --------------------------------------------------------------------------

PlayerAIMachineStateController* PlayerAIMachineController::states() const {
  return StatesAs<PlayerAIMachineStateController>();
}

void PlayerAIMachineController::Init() {
  PlayerAIController::Init();
  MakeStateController<PlayerAIMachineStateController>();
}

void PlayerAIMachineController::Active(glm::vec3 pos) {
  PlayerAIController::Active(pos);
  listAllMachine.clear();
  listLocationMachinePruduct.clear();
  machineProductCurrent = nullptr;
  itemTypeCurrent = ItemType::NONE;
  if (GamePlayController* map = GamePlayController::Live())
    for (const Ref<LocationBase>& l : map->_locations) {
      auto* machine = dynamic_cast<LocationMachine*>(l.Get());
      if (!machine) continue;
      listAllMachine.push_back(machine);
      if (std::find(taskWords.begin(), taskWords.end(), machine->product.itemType) != taskWords.end())
        listLocationMachinePruduct.push_back(machine);
    }
  staff::PlaceAt(this, posStart);
  states()->StartAction();
}

// Called from Update each frame, after the current state has run.
void PlayerAIMachineController::CheckBonusSpeedBooter() { staff::ApplyStaffBooster(this); }

// Picks the input to refill: the first empty one, otherwise the first with room. With inputs
// holding 2 of 5 and 0 of 4, the second is chosen with quantity 4, although the first stands
// earlier. When all are full it returns NONE and leaves quantity untouched.
ItemType PlayerAIMachineController::MaterialNeed(const LocationMachine& machine, int& quantity) {
  auto pick = [&quantity](const ItemPosition& stack) {
    // The room left in the stack, held at 0 should it contain more than its maximum.
    quantity = std::max(stack.curentMax - stack.CountItem(), 0);
    return stack.itemType;
  };
  for (const ItemPosition& stack : machine.materials)
    if (!stack.IsHaveItem()) return pick(stack);
  for (const ItemPosition& stack : machine.materials)
    if (stack.IsHaveSlotBlank()) return pick(stack);
  return ItemType::NONE;
}

// Returns a built machine that has the material ready, or null. The loop does not stop at the
// first match, so the last suitable machine wins, and list receives every machine making the
// material, even one that is unbuilt or empty. Entries are appended, so clearing the list is up to
// the caller.
LocationMachine* PlayerAIMachineController::ProducerOf(ItemType material,
                                                       std::vector<Ref<LocationMachine>>* list) const {
  LocationMachine* found = nullptr;
  for (const Ref<LocationMachine>& machine : listAllMachine) {
    if (!machine || machine->product.itemType != material) continue;
    if (list) list->push_back(machine);
    if (staff::IsBuilt(machine.Get()) && machine->IsHaveProduct()) found = machine.Get();
  }
  return found;
}

LocationMachine* PlayerAIMachineController::GetMachineBlank() {
  // A machine counts only when a fetch would find something to bring it: one that lacks
  // products but has its inputs full (or nothing to fetch them from) would otherwise keep
  // the worker standing by it while another machine of its goods runs dry.
  auto canFetch = [this](const LocationMachine& machine) {
    int quantity = 0;
    const ItemType material = MaterialNeed(machine, quantity);
    return material != ItemType::NONE && ProducerOf(material, nullptr) != nullptr;
  };
  // Machines with no product at all come first; only when none of them can be helped does the
  // second pass consider those that merely have room. Within a pass the order of the list decides.
  for (const Ref<LocationMachine>& machine : listLocationMachinePruduct)
    if (staff::IsBuilt(machine.Get()) && !machine->IsHaveProduct() && canFetch(*machine)) return machine.Get();
  // The worker's capacity goes into the test, so upgrades to curentMax can change which machines
  // count as having room.
  for (const Ref<LocationMachine>& machine : listLocationMachinePruduct)
    if (staff::IsBuilt(machine.Get()) && machine->IsProductHaveSlotBlank(curentMax) && canFetch(*machine))
      return machine.Get();
  return nullptr;
}

// When nothing is needed, itemTypeCurrent keeps its old value, so a caller has to set it to NONE
// beforehand to recognise that case. Without a machine quantity is not changed either.
void PlayerAIMachineController::GetProductNeed(int& quantity) {
  if (LocationMachine* machine = machineProductCurrent.Get()) {
    const ItemType material = MaterialNeed(*machine, quantity);
    if (material != ItemType::NONE) itemTypeCurrent = material;
  }
}

LocationMachine* PlayerAIMachineController::GetMachineHaveProduct(std::vector<Ref<LocationMachine>>& list) const {
  // Cleared here because ProducerOf only appends; the same list is passed in again on each search.
  list.clear();
  return ProducerOf(itemTypeCurrent, &list);
}

// ---- the state controller ----------------------------------------------------------------

void PlayerAIMachineStateController::Init(PlayerAIController* character) {
  PlayerAIStateController::Init(character);
  MakeStates(idleState, moveToIdleState, GetMaterial, moveToTrash, pushMaterial);
}

// ---- idle --------------------------------------------------------------------------------

void PlayerAIMachineIdleState::Init(StateControllerFsm* stateController) {
  PlayerStateAbs::Init(stateController);
  playerController = CharacterAs<PlayerAIMachineController>();
}

void PlayerAIMachineIdleState::StartState() {
  PlayerStateAbs::StartState();
  playerController->PlayAnimIdle();
  timeCount = 0;
}

void PlayerAIMachineIdleState::UpdateState() {
  if (!isStartState) return;
  timeCount += Time::deltaTime;
  if (timeCount <= timeRecheck) return;
  timeCount = 0;
  PlayerAIMachineController* c = playerController;
  PlayerAIMachineStateController* s = StatesAs<PlayerAIMachineStateController>();
  if (LocationMachine* machine = c->GetMachineBlank()) {
    c->machineProductCurrent = machine;
    isStartState = false;
    s->TransitionToState(s->GetMaterial.get());
    return;
  }
  if (staff::IsAt(c, c->posIdle, kMachineWorkerHomeArrive)) {
    c->Halt(true);
    return;
  }
  isStartState = false;
  s->TransitionToState(s->moveToIdleState.get());
}

// ---- walking home ------------------------------------------------------------------------

void PlayerAIMachineMoveToPosIdleState::StartState() {
  PlayerStateAbs::StartState();
  worker->WalkTo(worker->posIdle);
}

void PlayerAIMachineMoveToPosIdleState::CheckEndState() {
  if (!staff::IsAt(worker, worker->posTarget, kMachineWorkerHomeArrive)) {
    staff::KeepWalking(worker, walk, nullptr);
    return;
  }
  worker->Halt(true);
  isStartState = false;
  auto* s = StatesAs<PlayerAIMachineStateController>();
  s->TransitionToState(s->idleState.get());
}

// ---- fetching the material ---------------------------------------------------------------

void PlayerAIMachineGetMaterialState::Init(StateControllerFsm* stateController) {
  PlayerStateAbs::Init(stateController);
  playerController = CharacterAs<PlayerAIMachineController>();
}

void PlayerAIMachineGetMaterialState::StartState() {
  PlayerStateAbs::StartState();
  PlayerAIMachineController* c = playerController;
  listMachineContainMeterial.clear();
  c->itemTypeCurrent = ItemType::NONE;
  timeCountRequest = timeRequestGet;  // the first take on the frame of arrival
  quantityIdItemNeed = 0;
  stateCurrent = StateGetMaterial::NONE;
  c->GetProductNeed(quantityIdItemNeed);
  LocationMachine* producer =
      c->itemTypeCurrent == ItemType::NONE ? nullptr : c->GetMachineHaveProduct(listMachineContainMeterial);
  machineMaterialCurrent = producer;
  if (!producer) {
    isStartState = false;
    playerStateController->TransitionToState(StatesAs<PlayerAIMachineStateController>()->idleState.get());
    return;
  }
  stateCurrent = StateGetMaterial::MOVE_TO_MACHINE;
  c->WalkTo(producer);
}

void PlayerAIMachineGetMaterialState::UpdateState() {
  if (!isStartState) return;
  PlayerAIMachineController* c = playerController;
  if (stateCurrent == StateGetMaterial::MOVE_TO_MACHINE) {
    // Arrival means standing in the producer's trigger, not reaching posTarget, so the worker
    // halts as soon as it touches the area. The code then falls through, and the first take can
    // happen in the same frame.
    if (!c->IsTouching(machineMaterialCurrent.Get())) {
      staff::KeepWalking(c, walk, machineMaterialCurrent.Get());
      return;
    }
    stateCurrent = StateGetMaterial::GET_Material;
    c->Halt(true);
  }
  if (stateCurrent != StateGetMaterial::GET_Material) return;
  if (!staff::ExchangeDue(timeCountRequest, timeRequestGet)) return;
  UpdateLocationMachine();
}

void PlayerAIMachineGetMaterialState::UpdateLocationMachine() {
  PlayerAIMachineController* c = playerController;
  if (c->IsFullStack()) {
    isStartState = false;
    playerStateController->TransitionToState(StatesAs<PlayerAIMachineStateController>()->pushMaterial.get());
    return;
  }
  LocationMachine* producer = machineMaterialCurrent.Get();
  if (ItemBase* item = producer ? producer->PopItem() : nullptr) {
    --quantityIdItemNeed;
    Ref<PlayerAIMachineController> owner(c);
    c->PlayerBaseController::PushItem(item, [this, owner] {
      // The worker may have been switched off (and given fresh states) meanwhile.
      if (!owner || !owner->states() || owner->states()->GetMaterial.get() != this) return;
      if (owner->states()->currentState != this || !isStartState) return;
      CheckNextMachine();
    });
  } else {
    CheckNextMachine();
  }
  c->PlayAnimIdle();
}

void PlayerAIMachineGetMaterialState::CheckNextMachine() {
  PlayerAIMachineController* c = playerController;
  if (quantityIdItemNeed != 0) {
    LocationMachine* producer = machineMaterialCurrent.Get();
    if (producer && producer->MaxProductCanMake() > 0) return;
    if (LocationMachine* other = c->GetMachineHaveProduct(listMachineContainMeterial)) {
      machineMaterialCurrent = other;
      stateCurrent = StateGetMaterial::MOVE_TO_MACHINE;
      c->WalkTo(other);
      return;
    }
  }
  isStartState = false;
  playerStateController->TransitionToState(StatesAs<PlayerAIMachineStateController>()->pushMaterial.get());
}

// ---- loading the machine -----------------------------------------------------------------

void PlayerAIMachinePushMaterialState::Init(StateControllerFsm* stateController) {
  PlayerStateAbs::Init(stateController);
  playerController = CharacterAs<PlayerAIMachineController>();
}

void PlayerAIMachinePushMaterialState::StartState() {
  PlayerStateAbs::StartState();
  PlayerAIMachineController* c = playerController;
  c->WalkTo(c->machineProductCurrent.Get());
  stateCurrent = StateMachinePush::MOVE_TO_MACHINE;
  // Loading starts its count at 0, whereas fetching starts it at the full interval.
  timeCountRequest = 0;
  timeWaitCount = 0;
}

void PlayerAIMachinePushMaterialState::UpdateState() {
  if (!isStartState) return;
  PlayerAIMachineController* c = playerController;
  if (stateCurrent == StateMachinePush::MOVE_TO_MACHINE) {
    // As in fetching, the trigger decides arrival, and an exchange may follow in the same frame.
    if (!c->IsTouching(c->machineProductCurrent.Get())) {
      staff::KeepWalking(c, walk, c->machineProductCurrent.Get());
      return;
    }
    stateCurrent = StateMachinePush::PUSH_MATERIAL;
    c->Halt(true);
  }
  if (stateCurrent != StateMachinePush::PUSH_MATERIAL) return;
  if (!staff::ExchangeDue(timeCountRequest, timeRequestPush)) return;
  UpdateLocationMachine();
}

void PlayerAIMachinePushMaterialState::UpdateLocationMachine() {
  PlayerAIMachineController* c = playerController;
  PlayerAIMachineStateController* s = StatesAs<PlayerAIMachineStateController>();
  LocationMachine* machine = c->machineProductCurrent.Get();
  const ItemPosition* stack = nullptr;
  if (machine)
    for (const ItemPosition& input : machine->materials)
      if (input.itemType == c->itemTypeCurrent) stack = &input;
  if (stack && stack->IsHaveSlotBlank()) {
    if (ItemBase* item = c->PopItem(c->itemTypeCurrent)) {
      machine->PushItem(item);
      return;
    }
  } else if (stack && !c->IsEmpty()) {
    timeWaitCount += timeRequestPush;
    if (timeWaitCount <= timeWait) return;
    isStartState = false;
    s->TransitionToState(s->moveToTrash.get());
    return;
  }
  isStartState = false;
  s->TransitionToState(s->GetMaterial.get());
}

// ---- at the trash ------------------------------------------------------------------------

StateFsm* PlayerAIMachineWithTrashState::NextWhenEmpty() {
  return StatesAs<PlayerAIMachineStateController>()->GetMaterial.get();
}

}  // namespace sf
