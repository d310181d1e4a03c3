#pragma once
// PlayerStateAbs: the base of every AI character's state. It remembers its controller;
// concrete states also keep a typed pointer to their character (playerController), taken
// with CharacterAs in their Init, and reset their sub-steps in StartState.

#include "game/characters/PlayerAIStateController.h"
#include "game/characters/StateFsm.h"

namespace sf {

class PlayerStateAbs : public StateFsm {
public:
  PlayerAIStateController* playerStateController = nullptr;

  // Stores the controller (a PlayerAIStateController) and sets isInit.
  void Init(StateControllerFsm* stateController) override;
  void StartState() override { isStartState = true; }
  void EndState() override {}
  void UpdateState() override {}
  void FixUpdateState() override {}

protected:
  // The character of the machine this state belongs to, as the family's type (nullptr
  // when the machine belongs to a character of another type). Call after Init.
  template <class Character>
  Character* CharacterAs() const {
    return playerStateController ? dynamic_cast<Character*>(playerStateController->playerController) : nullptr;
  }
  // The family's state machine this state belongs to.
  template <class Machine>
  Machine* StatesAs() const {
    return static_cast<Machine*>(playerStateController);
  }
};

}  // namespace sf
