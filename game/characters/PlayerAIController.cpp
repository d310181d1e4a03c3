#include "game/characters/PlayerAIController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/LocationBase.h"
#include "game/floor/LocationCashier.h"
#include "game/floor/MapController.h"

namespace sf {

REGISTER_COMPONENT(PlayerAIController, SF_PLAYER_AI_FIELDS);

void PlayerAIController::OnEnable() {
  ListenStaffUpgrades(true);
  JoinMap();
}

void PlayerAIController::OnDisable() {
  ListenStaffUpgrades(false);
  // A collider switched off inside a trigger hears no exit, and neither does the trigger's
  // location: the character leaves every one it stands in, so that switched on again
  // elsewhere it is not taken for being there (a desk would go on serving through a
  // cashier that is gone).
  for (const Ref<LocationBase>& l : locations) {
    auto* desk = dynamic_cast<LocationCashier*>(l.Get());
    // Other kinds of location need no call here; they are simply dropped from the list below.
    if (!desk) continue;
    for (Collider* mine : gameObject()->GetComponentsInChildren<Collider>(true))
      if (mine->CompareTag(GameConfig::TAG_CASHER) || mine->CompareTag(GameConfig::TAG_PLAYER))
        desk->RemoveServer(mine->gameObject());
  }
  locations.clear();
}

void PlayerAIController::ListenStaffUpgrades(bool isListening) {
  if (isListening) {
    // The listener is kept in a member because the same one has to be handed to RemoveListener
    // later.
    staffListener = EventListener(this, &PlayerAIController::OnStaffUpgraded);
    EventDispatcher::Instance()->RegisterListener(EventID::UPDATE_STAFF, staffListener);
  } else if (staffListener) {
    // The dispatcher may already be gone when the character is disabled; the listener is then just
    // reset.
    if (EventDispatcher* bus = EventDispatcher::s_instance.Get()) bus->RemoveListener(EventID::UPDATE_STAFF, staffListener);
    staffListener = EventListener();
  }
}

void PlayerAIController::JoinMap() {
  if (GamePlayController* map = GamePlayController::Live()) {
    map->AddAI(this);
    return;
  }
  Init();
  Active(transform()->position());
}

void PlayerAIController::Init() {
  PlayerBaseController::Init();
  navMeshAgent = GetComponent<NavAgent>();
}

void PlayerAIController::Active(glm::vec3 /*posStart*/) {
  GamePlayController* map = GamePlayController::Live();
  MapController* points = map ? map->_mapController.Get() : nullptr;
  if (points && idInMap >= 0) {
    const size_t k = static_cast<size_t>(idInMap);
    if (k < points->transPosIdle.size() && points->transPosIdle[k]) posIdle = points->transPosIdle[k]->position();
    if (k < points->transPosStart.size() && points->transPosStart[k]) posStart = points->transPosStart[k]->position();
  }
  LoadStats();
}

void PlayerAIController::LoadStats() {
  // Both values restart from the template, so repeated calls do not pile up bonuses. With
  // stackStart 3 and a saved stack level of 2, curentMax is 5 however often this runs.
  speed = speedStart;
  curentMax = stackStart;
  if (isAvailaleUpdate && indexInUpdate >= 0) {
    const UserData& profile = GameData::userData;
    // A negative map index is read as map 0 before the conversion to an unsigned type.
    const size_t map = static_cast<size_t>(std::max(profile.mapCurrent, 0));
    if (map < profile.dataUpgradeMaps.size()) {
      const MapDataUpgradeSave& levels = profile.dataUpgradeMaps[map];
      const size_t k = static_cast<size_t>(indexInUpdate);
      if (k < levels.levelStackStaffs.size()) curentMax = stackStart + levels.levelStackStaffs[k];
      if (k < levels.levelSpeedStaffs.size()) speed = speedStart + speedBonusWithUpdate * levels.levelSpeedStaffs[k];
    }
  }
  if (NavAgent* agent = navMeshAgent.Get()) agent->speed = speed;
}

void PlayerAIController::SetInfoUpdate(int Index) {
  indexInUpdate = Index;
  // A negative index takes the slot away, and LoadStats then falls back to the template values.
  isAvailaleUpdate = Index >= 0;
  LoadStats();
}

void PlayerAIController::Update() {
  if (!isInit) return;
  // The booster check comes after the state, so it also sees a state change made in this frame.
  if (playerStateController) playerStateController->UpdateState();
  CheckBonusSpeedBooter();
}

void PlayerAIController::FixedUpdate() {
  if (!isInit) return;
  if (playerStateController) playerStateController->FixUpdateState();
}

void PlayerAIController::PlayAnimMove() {
  PlayerBaseController::PlayAnimMove();
  // The rate follows the agent's actual speed, so upgrades show in the steps; an agent at twice
  // speedAnimDefault plays at rate 2.
  if (NavAgent* agent = navMeshAgent.Get()) SetAnimSpeed(agent->speed / GameConfig::speedAnimDefault);
}

// ---- walking -----------------------------------------------------------------------------

void PlayerAIController::WalkTo(glm::vec3 point) {
  posTarget = point;
  if (NavAgent* agent = navMeshAgent.Get()) {
    agent->SetDestination(point);
    // Undoes an earlier Halt(true); without it the agent would keep its stopped flag despite the
    // new destination.
    agent->isStopped = false;
    agent->avoidsOthers = true;  // a walk passing through others ends with it
  }
  PlayAnimMove();
}

void PlayerAIController::WalkTo(LocationBase* location) {
  if (!location) return;
  const glm::vec3 spot = location->GetPosQueue();
  // An exact zero vector from GetPosQueue is taken as having no queue spot, and the walk goes to
  // the location's own position.
  WalkTo(spot == glm::vec3(0.0f) ? location->transform()->position() : spot);
}

void PlayerAIController::Halt(bool isStopAgent) {
  if (NavAgent* agent = navMeshAgent.Get()) {
    // Replacing the destination keeps the agent from going on to the old point. posTarget is left
    // alone, so arrival checks against it still refer to the last walk.
    agent->SetDestination(transform()->position());
    if (isStopAgent) agent->isStopped = true;
    agent->avoidsOthers = true;
  }
  PlayAnimIdle();
}

float PlayerAIController::FloorDistance(glm::vec3 point) const {
  const glm::vec3 at = transform()->position();
  // Height is left out: from (0, 5, 0) to (3, 0, 4) the distance is 5.
  return glm::length(glm::vec2(at.x - point.x, at.z - point.z));
}

bool PlayerAIController::IsTouching(const LocationBase* location) const {
  return location && std::any_of(locations.begin(), locations.end(),
                                 [location](const Ref<LocationBase>& l) { return l.Get() == location; });
}

}  // namespace sf
