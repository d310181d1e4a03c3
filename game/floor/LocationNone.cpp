#include "game/floor/LocationNone.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/characters/CameraFollow.h"
#include "game/characters/PlayerAIController.h"
#include "game/core/GameData.h"
#include "game/floor/GamePlayController.h"

namespace sf {

REGISTER_COMPONENT(LocationNone, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue), FIELD(goActives),
                   FIELD(isUpdate), FIELD(idUpdate, Between(0, 1000)), FIELD(stackLevel, Between(0, 1000)),
                   FIELD(speedLevel, Between(0, 1000)));

void LocationNone::OnEnable() {
  if (isUpdate) {
    // The hired character learns its upgrade slot before it switches on, so its first
    // activation already uses its levels; the staff becomes listed in the upgrade screen.
    PlayerAIController* hired =
        goActives.empty() || !goActives.front() ? nullptr : goActives.front()->GetComponent<PlayerAIController>();
    if (!hired) {
      Log::Debug("Bug unlock");
    } else {
      hired->SetInfoUpdate(idUpdate);
      if (GameData* data = GameData::Live()) data->UnlockUpdateStaff(GameData::userData.mapCurrent, idUpdate);
    }
  }
  if (!goActives.empty()) {
    std::vector<Transform*> staff;
    for (const Ref<GameObject>& g : goActives) {
      if (!g) continue;
      g->SetActive(true);
      staff.push_back(g->transform());
    }
    GamePlayController* map = GamePlayController::Live();
    if (CameraFollow* camera = map ? map->cameraFollow.Get() : nullptr)
      if (!staff.empty()) camera->ZoomInToTarget(staff, kZoomDelaySeconds);
  }
  AddProcessOpenMap();
}

}  // namespace sf
