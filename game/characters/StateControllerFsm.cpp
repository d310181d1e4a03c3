/*
 * Swaps the current state; while remainState is null, a request for a null state is ignored too.
 */
#include "game/characters/StateControllerFsm.h"

#include "game/characters/StateFsm.h"

namespace sf {

void StateControllerFsm::TransitionToState(StateFsm* nextState) {
  if (nextState == remainState) return;
  if (currentState) currentState->EndState();
  currentState = nextState;
  nextState->StartState();
}

}  // namespace sf
