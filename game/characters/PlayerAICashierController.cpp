#include "game/characters/PlayerAICashierController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/characters/PlayerAIStaffStates.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/LocationCashier.h"

namespace sf {

REGISTER_COMPONENT(PlayerAICashierController, SF_PLAYER_AI_FIELDS);

namespace {
constexpr float kPostArrive = 0.1f;   // world units
constexpr float kTurnSeconds = 1.0f;

}  // namespace

// ---- the worker --------------------------------------------------------------------------

PlayerAICashierStateController* PlayerAICashierController::states() const {
  return StatesAs<PlayerAICashierStateController>();
}

void PlayerAICashierController::Init() {
  PlayerAIController::Init();
  MakeStateController<PlayerAICashierStateController>();
}

void PlayerAICashierController::Active(glm::vec3 pos) {
  PlayerAIController::Active(pos);
  staff::PlaceAt(this, posStart);
  if (!locationCashier)
    if (GamePlayController* map = GamePlayController::Live())
      SetCashierTarget(map->GetLocationNearestByType(LocationType::CASHIER, transform()->position()));
  states()->StartAction();
}

void PlayerAICashierController::SetCashierTarget(LocationBase* location) {
  // A null location or one of another type makes the cast null, which clears the desk.
  locationCashier = dynamic_cast<LocationCashier*>(location);
}

// ---- the state controller ----------------------------------------------------------------

void PlayerAICashierStateController::Init(PlayerAIController* character) {
  PlayerAIStateController::Init(character);
  MakeStates(moveToCasher);
}

// ---- walking to the post and standing there ----------------------------------------------

void PlayerAICashierMoveToCasherState::Init(StateControllerFsm* stateController) {
  PlayerStateAbs::Init(stateController);
  playerController = CharacterAs<PlayerAICashierController>();
}

void PlayerAICashierMoveToCasherState::StartState() {
  PlayerStateAbs::StartState();
  PlayerAICashierController* c = playerController;
  cashierLocation = c->locationCashier.Get();
  transPosCashier = cashierLocation ? cashierLocation->GetTransQueue() : nullptr;
  stateCurrent = StateCashier::MOVE_TO_CASHIER;
  if (!cashierLocation) {
    Log::Warning("{}: no cashier desk to serve", c->name());
    c->Halt(true);
    // ROTATION makes UpdateState do nothing, so without a desk the worker stays halted until
    // StartState runs again.
    stateCurrent = StateCashier::ROTATION;
    return;
  }
  if (transPosCashier) {
    c->WalkTo(transPosCashier->position());
    return;
  }
  // A desk without staff posts: the middle of its trigger, where a server is counted.
  Log::Warning("{}: the desk {} has no staff post", c->name(), cashierLocation->name());
  Transform* desk = cashierLocation->transform();
  glm::vec3 spot = desk->position();
  for (Collider* area : cashierLocation->gameObject()->GetComponents<Collider>())
    if (area->isTrigger) {
      // The area's centre is two-dimensional in the desk's local space: its y goes into local z.
      // The first trigger found wins, and without one the spot stays at the desk's own position.
      spot = desk->TransformPoint(glm::vec3(area->center.x, 0.0f, area->center.y));
      break;
    }
  c->WalkTo(spot);
}

void PlayerAICashierMoveToCasherState::UpdateState() {
  if (!isStartState) return;
  if (stateCurrent == StateCashier::MOVE_TO_CASHIER) CheckGoToTarget();
}

void PlayerAICashierMoveToCasherState::CheckGoToTarget() {
  PlayerAICashierController* c = playerController;
  if (!staff::IsAt(c, c->posTarget, kPostArrive)) {
    staff::KeepWalking(c, walk, nullptr);
    return;
  }
  c->Halt(false);
  stateCurrent = StateCashier::ROTATION;
  Transform* self = c->transform();
  temp = self->rotation();
  // Face the post's marker (the desk itself without one), turning about the upright only.
  Transform* post = transPosCashier.Get();
  Transform* mark = post && post->childCount() > 0 ? post->GetChild(0) : nullptr;
  const glm::vec3 look = mark ? mark->position() : cashierLocation ? cashierLocation->transform()->position()
                                                                   : self->position() + self->forward();
  const glm::vec3 at = self->position();
  const glm::vec2 way(look.x - at.x, look.z - at.z);
  if (glm::length(way) < 1e-4f) return;
  const float yaw = std::atan2(way.x, way.y);  // +z is forward
  const glm::quat facing = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
  Tween::Rotate(self, facing, kTurnSeconds);
}

}  // namespace sf
