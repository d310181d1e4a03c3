#pragma once
// PlayerAIThiefController: the thief. Sent by the map to a cashier desk holding enough
// takings, it walks in from one of the thief entrances, empties the desk, and 1 s later
// runs back out the way it came while the player's character chases it. Reaching its
// entrance it vanishes with the money; touched by the player's catch trigger first, it
// is pulled to the player and the money it holds goes back to the player, once. Either
// way the run ends by timing the next thief. It has no state-machine object: its three
// states are a plain enumeration.

#include <cstdint>
#include <string>

#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/PlayerAIController.h"
#include "game/characters/PlayerAIStaffStates.h"

namespace sf {

class LocationCashier;

class PlayerAIThiefController : public PlayerAIController {
public:
  SF_COMPONENT(PlayerAIThiefController)

  enum class CashierState : int32_t {
    IDLE = 0,           // not moving by itself: before a run, and once caught
    GO_TO_CASHIER = 1,  // on its way to the desk, then robbing it
    ESCAPE = 2,         // running back to its entrance with the money
  };

  Ref<LocationCashier> locationCasher;       // the desk to rob, set by the map before activation
  std::string triggerAnimCatched = "catched";
  CashierState currentState = CashierState::IDLE;
  glm::vec3 posTemp{0.0f};                   // copy of the current walk target
  int money = 0;                             // taken from the desk on this run; 0 once paid back
  staff::WalkGuard walk;                     // the walk under way, past customers in the way

  static constexpr float kEscapeReach = 1.5f;    // [Units: wu] this near its entrance it is gone
  static constexpr float kRobToRunSeconds = 1.0f;
  static constexpr float kCaughtSeconds = 1.0f;  // caught -> the run ends
  static constexpr float kPullSeconds = 0.5f;
  static constexpr float kZoomHoldSeconds = 2.0f;

  // ---- life cycle ----------------------------------------------------------------------
  void OnEnable() override;   // hands itself to the map (no staff upgrades reach it)
  void OnDisable() override;
  void Init() override;       // the AI base's only: no state controller
  // Comes in at a random thief entrance (money reset: a run starts with nothing) and
  // walks to its desk.
  void Active(glm::vec3 pos) override;
  void LoadStats() override;  // speed = speedStart on the agent; no levels, no booster
  void Update() override;
  void FixedUpdate() override {}

  // ---- the run -------------------------------------------------------------------------
  void SetCashierTarget(LocationCashier* desk);
  void StartCashierState();
  void UpdateStateWithCashier();
  void GiveMoneyFromCashier();
  void GiveMoneyDone();
  void StartStateEscape();
  void UpdateStatescape();
  // The run is over: the player back to normal, the loot hidden, the thief switched off,
  // the next thief timed.
  void EndState();
  // The player's catch trigger touched it: caught, pulled to the player, the money it
  // holds paid back (nothing on a second touch, nothing before it robbed).
  void PlayerCatchMe();
  bool IsCaught() const { return isCaught; }

private:
  void ShowLoot(bool isShown);
  bool isCaught = false;
  bool isRunOver = false;
  double nextWhereLog = 0;  // game time of the next "thief at" log line
  RoutineHandle ieStep;  // the pending 1 s step of the run
};

}  // namespace sf
