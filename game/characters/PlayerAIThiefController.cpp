#include "game/characters/PlayerAIThiefController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/characters/CameraFollow.h"
#include "game/characters/PlayerMineController.h"
#include "game/core/Extensions.h"
#include "game/floor/GamePlayController.h"
#include "game/floor/LocationCashier.h"
#include "game/floor/MapController.h"
#include "game/services/SoundController.h"
#include "game/services/VibrationController.h"

namespace sf {

REGISTER_COMPONENT(PlayerAIThiefController, SF_PLAYER_AI_FIELDS, FIELD(triggerAnimCatched));

namespace {

PlayerMineController* MapPlayer() {
  GamePlayController* map = GamePlayController::Live();
  return map ? map->playerMine.Get() : nullptr;
}

// Where the thief stands to rob the desk: the middle of the desk's trigger, behind the
// counter. The desk's own origin lies inside its counter, where nobody can stand.
glm::vec3 RobbingSpot(LocationCashier* desk) {
  for (Collider* c : desk->gameObject()->GetComponents<Collider>())
    if (c->isTrigger) {
      const glm::vec2 at = c->Footprint().center;
      return glm::vec3(at.x, 0.0f, at.y);
    }
  return desk->transform()->position();
}

}  // namespace

// ---- life cycle ------------------------------------------------------------------------

void PlayerAIThiefController::OnEnable() { JoinMap(); }

void PlayerAIThiefController::OnDisable() {
  ieStep.Stop();
  Tween::KillAll(gameObject());
  PlayerAIController::OnDisable();
}

void PlayerAIThiefController::Init() { PlayerAIController::Init(); }

void PlayerAIThiefController::Active(glm::vec3 /*pos*/) {
  GamePlayController* map = GamePlayController::Live();
  MapController* points = map ? map->_mapController.Get() : nullptr;
  if (points) {
    if (Transform* in = points->GetPosThief()) posIdle = in->position();
    if (Transform* other = points->GetPosThief()) posStart = other->position();
  } else {
    posIdle = transform()->position();
  }
  posIdle.y = 0;
  if (NavAgent* agent = navMeshAgent.Get()) agent->Warp(posIdle);
  transform()->SetPosition(posIdle);
  currentState = CashierState::IDLE;
  money = 0;  // a run starts with nothing to give back
  isCaught = false;
  isRunOver = false;
  isMoving = false;
  ShowLoot(false);
  LoadStats();
  StartCashierState();
}

void PlayerAIThiefController::LoadStats() {
  speed = speedStart;
  curentMax = stackStart;
  if (NavAgent* agent = navMeshAgent.Get()) agent->speed = speed;
}

void PlayerAIThiefController::Update() {
  if (!isInit) return;
  if (Log::isEnabled() && Time::time >= nextWhereLog) {
    // With --log, where the thief runs, ten times a second (a script playing from outside
    // chases it by this).
    nextWhereLog = Time::time + 0.1;
    const glm::vec3 at = transform()->position();
    Log::Debug("thief at ({:.2f}, {:.2f}) state {} money {}", at.x, at.z, static_cast<int>(currentState), money);
  }
  if (!isMoving) return;
  if (currentState == CashierState::GO_TO_CASHIER) UpdateStateWithCashier();
  else if (currentState == CashierState::ESCAPE) UpdateStatescape();
}

// ---- the run ---------------------------------------------------------------------------

void PlayerAIThiefController::SetCashierTarget(LocationCashier* desk) { locationCasher = desk; }

void PlayerAIThiefController::StartCashierState() {
  LocationCashier* desk = locationCasher.Get();
  if (!desk) return;  // no desk: it stands at its entrance
  isMoving = true;
  currentState = CashierState::GO_TO_CASHIER;
  posTemp = RobbingSpot(desk);
  WalkTo(posTemp);
}

void PlayerAIThiefController::UpdateStateWithCashier() {
  if (!IsTouching(locationCasher.Get())) {
    staff::KeepWalking(this, walk, nullptr);
    return;
  }
  isMoving = false;
  posTemp = transform()->position();
  Halt(true);
  GiveMoneyFromCashier();
}

void PlayerAIThiefController::GiveMoneyFromCashier() {
  LocationCashier* desk = locationCasher.Get();
  if (SoundController* sounds = SoundController::Live()) sounds->PlaySound("sfx_thief");
  money = desk ? desk->curMoney : 0;
  if (desk) desk->ThiefTakeMoney();
  ShowLoot(true);
  GamePlayController* map = GamePlayController::Live();
  if (CameraFollow* camera = map ? map->cameraFollow.Get() : nullptr)
    camera->ZoomInToTarget({transform()}, kZoomHoldSeconds);
  ieStep = Extensions::StartDelayAction(this, kRobToRunSeconds, [this] { GiveMoneyDone(); });
}

void PlayerAIThiefController::GiveMoneyDone() {
  if (isCaught) return;
  if (PlayerMineController* player = MapPlayer()) player->StartStateCatchThief();
  StartStateEscape();
}

void PlayerAIThiefController::StartStateEscape() {
  currentState = CashierState::ESCAPE;
  isMoving = true;
  posTemp = posIdle;
  WalkTo(posIdle);
}

void PlayerAIThiefController::UpdateStatescape() {
  if (FloorDistance(posTarget) >= kEscapeReach) {
    staff::KeepWalking(this, walk, nullptr);
    return;
  }
  isMoving = false;
  posTarget = transform()->position();
  Halt(true);
  EndState();  // the money is gone with it
}

void PlayerAIThiefController::EndState() {
  if (isRunOver) return;
  isRunOver = true;
  if (PlayerMineController* player = MapPlayer()) player->EndStateCatchThief();
  ShowLoot(false);
  money = 0;
  if (GamePlayController* map = GamePlayController::Live()) map->ThiefFinishTask();
  gameObject()->SetActive(false);
}

void PlayerAIThiefController::PlayerCatchMe() {
  if (isCaught || isRunOver) return;  // a second touch during the pull changes nothing
  isCaught = true;
  ieStep.Stop();
  currentState = CashierState::IDLE;
  isMoving = false;
  posTarget = transform()->position();
  Halt(true);
  PlayAnim(triggerAnimCatched);
  PlayerMineController* player = MapPlayer();
  if (player && player->transPosCatchThief) {
    const glm::vec3 from = transform()->position();
    glm::vec3 to = player->transPosCatchThief->position();
    to.y = 0;
    Tween::Value(gameObject(), 0.0f, 1.0f, kPullSeconds, [this, from, to](float t) {
      const glm::vec3 at = from + (to - from) * t;
      if (NavAgent* agent = navMeshAgent.Get()) agent->Warp(at);
      transform()->SetPosition(at);
    });
  }
  ShowLoot(false);
  const int loot = std::exchange(money, 0);  // paid back once
  if (loot > 0)
    if (GamePlayController* map = GamePlayController::Live()) map->CreateMoneyDrop(loot, transform());
  if (SoundController* sounds = SoundController::Live()) sounds->PlaySound("sfx_cashIn");
  if (VibrationController* v = VibrationController::Live()) v->VibrateOne();
  ieStep = Extensions::StartDelayAction(this, kCaughtSeconds, [this] { EndState(); });
}

void PlayerAIThiefController::ShowLoot(bool isShown) {
  for (const Ref<Transform>& anchor : positions)
    if (anchor && anchor->gameObject()->activeSelf() != isShown) anchor->gameObject()->SetActive(isShown);
}

}  // namespace sf
