#pragma once
// PlayerAIStateController: the state machine of an AI character. Each family of AI
// characters derives its own controller, which holds one field per state and builds them
// in its Init(character) with MakeStates, leaving no current state. Every frame (and
// physics step) the character asks the controller to run its current state.
//
// One family wires its machine in three places, each one line:
//   the character's Init:        MakeStateController<PlayerAIShelvesStateController>();
//   the machine's Init:          MakeStates(idleState, moveToIdleState, ...);
//   each state's Init:           playerController = CharacterAs<PlayerAIShelvesController>();
// and a state reaches its siblings through StatesAs<PlayerAIShelvesStateController>().

#include <memory>

#include "game/characters/StateControllerFsm.h"

namespace sf {

class PlayerAIController;

class PlayerAIStateController : public StateControllerFsm {
public:
  PlayerAIController* playerController = nullptr;  // the character that owns this machine

  // Stores the character and marks the machine initialised; families build their states.
  virtual void Init(PlayerAIController* playerController);
  void Init() override {}
  // Runs the current state's step, if there is a current state.
  void UpdateState() override;
  void FixUpdateState() override;

protected:
  // Makes each state, then wires each to this machine in the same order; none is current.
  template <class... States>
  void MakeStates(std::unique_ptr<States>&... states) {
    ((states = std::make_unique<States>()), ...);
    (states->Init(this), ...);
    currentState = nullptr;
  }
};

}  // namespace sf
