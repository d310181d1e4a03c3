/*
 * Binds a state to its AI controller, leaving a null pointer if the controller has another type.
 */
#include "game/characters/PlayerStateAbs.h"

#include "game/characters/PlayerAIStateController.h"

namespace sf {

void PlayerStateAbs::Init(StateControllerFsm* stateController) {
  playerStateController = dynamic_cast<PlayerAIStateController*>(stateController);
  isInit = true;
}

}  // namespace sf
