#include "game/characters/PlayerAIStaffStates.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "game/characters/PlayerAIController.h"
#include "game/characters/PlayerAIStateController.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/ItemBase.h"
#include "game/floor/LocationBase.h"

namespace sf {

namespace staff {

bool ExchangeDue(float& count, float interval) {
  count += Time::deltaTime;
  // The small tolerance accepts a sum that rounding left just short: at an interval of 0.5, a
  // count of 0.499995 is due.
  if (count + 1e-5f < interval) return false;
  // The overshoot is dropped, not carried over: with 0.2 s frames and a 0.5 s interval, exchanges
  // come 0.6 s apart.
  count = 0;
  return true;
}

bool IsBuilt(const LocationBase* location) { return location && location->gameObject()->activeInHierarchy(); }

void PlaceAt(PlayerAIController* worker, glm::vec3 point) {
  point.y = 0;
  if (NavAgent* agent = worker->navMeshAgent.Get()) agent->Warp(point);
  worker->transform()->SetPosition(point);
}

bool IsAt(const PlayerAIController* worker, glm::vec3 point, float distance) {
  if (worker->FloorDistance(point) < distance) return true;
  const NavAgent* agent = worker->navMeshAgent.Get();
  // The destination must also lie within 1 unit of the point. Otherwise a worker resting at the
  // end of some earlier walk would count as having arrived here.
  return agent && agent->isOnNavMesh() && worker->FloorDistance(agent->destination()) < distance &&
         glm::length(agent->destination() - point) < 1.0f;
}

namespace {
// The walkable spot just beyond the location's middle on the side away from its queue
// points (still inside its trigger), if it has queue points and the spot is walkable.
bool FarSide(const LocationBase* location, glm::vec3& spot) {
  constexpr float kBeyond = 1.0f;  // world units past the middle
  glm::vec3 sum(0.0f);
  int n = 0;
  for (const Ref<Transform>& q : location->listTransQueue)
    if (q) sum += q->position(), ++n;
  if (n == 0) return false;
  const glm::vec3 middle = location->transform()->position();
  // Points away from the average queue point: with that at (0, 0, 2) and the middle at the origin,
  // the wanted spot is (0, 0, -1).
  glm::vec3 away = middle - sum / static_cast<float>(n);
  away.y = 0;
  // Queue points spread evenly round the middle average out to it, which leaves no far side and no
  // vector that can be normalized.
  if (glm::length(away) < 1e-3f) return false;
  const glm::vec3 want = middle + kBeyond * glm::normalize(away);
  const NavSurface* floor = NavSurface::Find();
  if (!floor || !floor->mesh().isBuilt()) return false;
  glm::vec3 found;
  if (!floor->mesh().NearestPoint(want, found, 0.3f)) return false;
  spot = found;
  return true;
}
}  // namespace

void KeepWalking(PlayerAIController* worker, WalkGuard& guard, LocationBase* target) {
  constexpr double kHeldUpSeconds = 3.0;
  constexpr double kAsideSeconds = 1.0;
  constexpr float kHeadway = 0.3f;     // world units
  constexpr float kAsideReach = 1.5f;  // world units
  constexpr double kPassSeconds = 3.0;
  const double now = Time::time;
  const glm::vec3 at = worker->transform()->position();
  const bool isNewWalk = guard.lastCall < 0 || now - guard.lastCall > 0.5;
  guard.lastCall = now;
  NavAgent* agent = worker->navMeshAgent.Get();
  if (isNewWalk) {
    guard.heldUps = 0;
    guard.passUntil = -1;
  }
  if (guard.passUntil >= 0 && now >= guard.passUntil) {
    guard.passUntil = -1;
    if (agent) agent->avoidsOthers = true;
  }
  if (guard.asideUntil >= 0 && !isNewWalk) {
    if (now < guard.asideUntil) return;
    // Back on the way: the walk's own destination again (posTarget never changed); to a
    // location, round to its far side from where customers line up, whose spots may be
    // taken by a row of them.
    guard.asideUntil = -1;
    guard.since = -1;  // a new stretch
    glm::vec3 back;
    if (target && FarSide(target, back)) worker->WalkTo(back);
    else if (target) worker->WalkTo(target);
    else worker->WalkTo(worker->posTarget);
    return;
  }
  guard.asideUntil = -1;
  const glm::vec3 to = agent ? agent->destination() : worker->posTarget;
  const float left = agent ? agent->remainingDistance() : worker->FloorDistance(to);
  if (isNewWalk || guard.since < 0 || to != guard.to || left < guard.left - kHeadway) {
    guard.left = left;
    guard.to = to;
    guard.since = now;
  }
  if (now - guard.since < kHeldUpSeconds) return;
  guard.left = left;
  guard.since = now;
  if (++guard.heldUps > 1 && agent) {
    if (target) worker->WalkTo(target);
    else worker->WalkTo(worker->posTarget);
    agent->avoidsOthers = false;
    guard.passUntil = now + kPassSeconds;
    return;
  }
  const NavSurface* floor = NavSurface::Find();
  if (agent && floor && floor->mesh().isBuilt()) {
    const float turn = Random::Range(0.0f, 6.2831853f);
    const glm::vec3 want = at + kAsideReach * glm::vec3(std::sin(turn), 0.0f, std::cos(turn));
    glm::vec3 aside;
    if (floor->mesh().NearestPoint(want, aside, kAsideReach) && glm::length(aside - at) > kHeadway) {
      agent->SetDestination(aside);
      agent->isStopped = false;
      guard.asideUntil = now + kAsideSeconds;
      return;
    }
  }
  if (target) worker->WalkTo(target);
  else worker->WalkTo(worker->posTarget);
}

void ApplyStaffBooster(PlayerAIController* worker) {
  const bool isBoost = GameData::userData.timeBonusSpeedStaff > 0;
  if (NavAgent* agent = worker->navMeshAgent.Get())
    agent->speed = worker->speed + (isBoost ? worker->speedBonusWithBooter : 0.0f);
  if (GameObject* fx = worker->objFxBooster.Get(); fx && fx->activeSelf() != isBoost) fx->SetActive(isBoost);
}

}  // namespace staff

void PlayerAIStaffTrashState::Init(StateControllerFsm* stateController) {
  PlayerStateAbs::Init(stateController);
  playerController = playerStateController ? playerStateController->playerController : nullptr;
}

void PlayerAIStaffTrashState::StartState() {
  PlayerStateAbs::StartState();
  PlayerAIController* c = playerController;
  timeCountRequest = 0;
  GamePlayController* map = GamePlayController::Live();
  trashLocation = map ? map->GetLocationNearestByType(LocationType::TRASH, c->transform()->position()) : nullptr;
  if (!trashLocation) {
    // A floor without a trash: the goods go back to their pools where the worker stands.
    Log::Warning("{}: no trash on the floor, the goods it could not put away are dropped", c->name());
    while (ItemBase* item = c->PlayerBaseController::PopItem()) item->GiveBack();
    isStartState = false;
    playerStateController->TransitionToState(NextWhenEmpty());
    return;
  }
  c->WalkTo(trashLocation->transform()->position());
  stateCurrent = StateTrash::MOVE_TO_Trash;
}

void PlayerAIStaffTrashState::UpdateState() {
  if (!isStartState) return;
  PlayerAIController* c = playerController;
  if (stateCurrent == StateTrash::MOVE_TO_Trash) {
    if (!c->IsTouching(trashLocation.Get())) {
      staff::KeepWalking(c, walk, nullptr);
      return;
    }
    stateCurrent = StateTrash::REMOVE_ITEM;
    // There is no return after the halt: the arrival frame already counts towards the first dump.
    c->Halt(false);
  }
  if (stateCurrent != StateTrash::REMOVE_ITEM) return;
  if (!staff::ExchangeDue(timeCountRequest, timeRequestRemove)) return;
  UpdateLocationTrash();
}

void PlayerAIStaffTrashState::UpdateLocationTrash() {
  // PopItem passes over goods still in flight, so the state can end while such an item is in the
  // stack.
  ItemBase* item = playerController->PlayerBaseController::PopItem();
  LocationBase* trash = trashLocation.Get();
  if (item && trash) {
    trash->PushItem(item);
    return;
  }
  if (item) item->GiveBack();  // the trash went away under the worker
  isStartState = false;
  playerStateController->TransitionToState(NextWhenEmpty());
}

}  // namespace sf
