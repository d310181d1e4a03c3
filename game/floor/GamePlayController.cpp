#include "game/floor/GamePlayController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(GamePlayController, FIELD(transItemMove));

void GamePlayController::Awake() { instance = this; }

void GamePlayController::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

}  // namespace sf
