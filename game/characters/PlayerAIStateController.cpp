/*
 * Remembers the owning character and forwards each frame and physics step to the current state,
 * doing nothing without one.
 */
#include "game/characters/PlayerAIStateController.h"

#include "game/characters/StateFsm.h"

namespace sf {

void PlayerAIStateController::Init(PlayerAIController* character) {
  playerController = character;
  isInit = true;
}

void PlayerAIStateController::UpdateState() {
  if (currentState) currentState->UpdateState();
}

void PlayerAIStateController::FixUpdateState() {
  if (currentState) currentState->FixUpdateState();
}

}  // namespace sf
