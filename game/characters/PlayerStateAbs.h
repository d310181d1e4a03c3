#pragma once
// PlayerStateAbs: the base of every AI character's state. It remembers its controller;
// concrete states also keep a typed pointer to their character (playerController), taken
// from the controller in their Init, and reset their sub-steps in StartState.

#include "game/characters/StateFsm.h"

namespace sf {

class PlayerAIStateController;

class PlayerStateAbs : public StateFsm {
public:
  PlayerAIStateController* playerStateController = nullptr;

  // Stores the controller (a PlayerAIStateController) and sets isInit.
  void Init(StateControllerFsm* stateController) override;
  void StartState() override { isStartState = true; }
  void EndState() override {}
  void UpdateState() override {}
  void FixUpdateState() override {}
};

}  // namespace sf
