#pragma once
// PlayerAICashierController: a hired cashier. It walks from its start point to one of
// the staff posts behind its desk (the nearest desk unless one was set before it
// starts), turns within 1 s to face the way the post's marker shows and stays there for
// good. Standing in the desk's trigger with its collider tagged "Casher" is all it does:
// the desk then serves its customers without the player. No booster applies to it. A
// desk without posts has it stand in the middle of the desk's trigger, facing the desk.

#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "game/characters/PlayerAIController.h"
#include "game/characters/PlayerAIStaffStates.h"
#include "game/characters/PlayerStateAbs.h"

namespace sf {

class LocationCashier;
class PlayerAICashierController;

class PlayerAICashierMoveToCasherState : public PlayerStateAbs {
public:
  enum class StateCashier : int32_t { MOVE_TO_CASHIER = 0, ROTATION = 1, IDLE = 2 };

  StateCashier stateCurrent = StateCashier::MOVE_TO_CASHIER;
  Ref<LocationBase> cashierLocation;        // the desk
  PlayerAICashierController* playerController = nullptr;
  glm::quat temp{1.0f, 0.0f, 0.0f, 0.0f};   // the worker's rotation when it arrived
  Ref<Transform> transPosCashier;           // the chosen post
  staff::WalkGuard walk;                    // the walk to the post, past customers in the way

  void Init(StateControllerFsm* stateController) override;
  void StartState() override;
  void UpdateState() override;
  // At the post: halts and turns to face the post's marker.
  virtual void CheckGoToTarget();
};

class PlayerAICashierStateController : public PlayerAIStateController {
public:
  std::unique_ptr<PlayerAICashierMoveToCasherState> moveToCasher;

  void Init(PlayerAIController* playerController) override;
  void StartAction() { TransitionToState(moveToCasher.get()); }
};

class PlayerAICashierController : public PlayerAIController {
public:
  SF_COMPONENT(PlayerAICashierController)

  Ref<LocationCashier> locationCashier;  // the desk it serves

  PlayerAICashierStateController* states() const;

  void Init() override;
  // Stands at its start point, takes the nearest desk if it has none, walks to a post.
  void Active(glm::vec3 pos) override;
  // The location becomes its desk when it is a cashier desk; anything else clears it.
  // Takes effect at the next activation.
  void SetCashierTarget(LocationBase* location);
};

}  // namespace sf
