#pragma once
// PlayerAIStateController: the state machine of an AI character. Each family of AI
// characters derives its own controller, which holds one field per state, builds the
// states in its Init(character) and leaves no current state. Every frame (and physics
// step) the character asks the controller to run its current state.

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
};

}  // namespace sf
