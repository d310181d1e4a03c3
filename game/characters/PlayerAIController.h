#pragma once
// PlayerAIController: the base of every AI character (customers, staff, the thief). It
// walks by a navigation agent and is driven by a small state machine that its family
// builds in Init. Enabling its object hands it to the map's controller (AddAI), which
// runs Init and Active.

#include <memory>

#include <glm/glm.hpp>

#include "game/characters/PlayerAIStateController.h"
#include "game/characters/PlayerBaseController.h"
#include "game/core/EventListener.h"

namespace sf {

class NavAgent;

class PlayerAIController : public PlayerBaseController {
public:
  SF_COMPONENT(PlayerAIController)

  int idInMap = 0;                // [Limit: 0..1000] index of its home and start point in the map's arrays
  Ref<NavAgent> navMeshAgent;     // found on the character by Init
  std::unique_ptr<PlayerAIStateController> playerStateController;  // built by the family's Init
  glm::vec3 posIdle{0.0f};        // home point
  glm::vec3 posStart{0.0f};       // start point
  glm::vec3 posTarget{0.0f};      // where it walks now
  int indexInUpdate = -1;         // the staff upgrade slot it takes its levels from
  bool isAvailaleUpdate = false;  // a staff upgrade slot is assigned

  // ---- the family's state machine ------------------------------------------------------
  // Makes the family's machine (its Init builds the states) and keeps it.
  template <class Machine>
  void MakeStateController() {
    auto machine = std::make_unique<Machine>();
    machine->Init(this);
    playerStateController = std::move(machine);
  }
  template <class Machine>
  Machine* StatesAs() const {
    return static_cast<Machine*>(playerStateController.get());
  }

  // ---- life cycle ----------------------------------------------------------------------
  void OnEnable() override;   // listens to UPDATE_STAFF, then hands itself to AddAI
  void OnDisable() override;
  void Init() override;       // base Init, finds the navigation agent
  void Active(glm::vec3 posStart) override;  // home and start point, LoadStats
  // speed and capacity from the template, plus the staff slot's levels when assigned
  void LoadStats() override;
  void Update() override;       // the current state, then the booster check
  void FixedUpdate() override;  // the current state's physics step
  void Move() override {}
  void PlayAnimMove() override;  // base choice, then the rate = the agent's speed / 6

  virtual void SetInfoUpdate(int Index);
  virtual void CheckBonusSpeedBooter() {}

  // ---- walking (used by the states) ----------------------------------------------------
  // Stores the point in posTarget, sends the agent there, lets it walk, move animation.
  void WalkTo(glm::vec3 point);
  // Walks to a random queue spot of the location, or to the location itself.
  void WalkTo(LocationBase* location);
  // Halts where it stands (the agent stopped too when asked) and requests idle.
  void Halt(bool isStopAgent);
  // Straight-line distance on the floor from the character to the point.
  float FloorDistance(glm::vec3 point) const;
  // The location (by identity) is one whose trigger the character is inside.
  bool IsTouching(const LocationBase* location) const;

protected:
  // Hands the character to the map (AddAI), or starts it alone on a floor without one.
  void JoinMap();
  void ListenStaffUpgrades(bool isListening);

private:
  void OnStaffUpgraded() { LoadStats(); }
  EventListener staffListener;
};

}  // namespace sf

// The fields of every AI character's template (includes SF_PLAYER_BASE_FIELDS).
#define SF_PLAYER_AI_FIELDS SF_PLAYER_BASE_FIELDS, FIELD(idInMap, Between(0, 1000))
