#include "game/characters/TriggerCatchThief.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/characters/PlayerAIThiefController.h"
#include "game/characters/PlayerMineController.h"
#include "game/core/GameConfig.h"
#include "game/floor/GamePlayController.h"

namespace sf {

REGISTER_COMPONENT(TriggerCatchThief);

void TriggerCatchThief::Start() {
  playerController = transform()->root()->gameObject()->GetComponent<PlayerMineController>();
}

void TriggerCatchThief::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(GameConfig::TAG_THIEF)) return;
  GamePlayController* map = GamePlayController::Live();
  GameObject* thiefObject = map ? map->aiThief.Get() : nullptr;
  auto* thief = thiefObject ? thiefObject->GetComponent<PlayerAIThiefController>() : nullptr;
  if (!thief || thief->IsCaught()) return;
  thief->PlayerCatchMe();
  if (!playerController) Start();
  if (PlayerMineController* player = playerController.Get()) player->WaitEndStateThief();
}

}  // namespace sf
