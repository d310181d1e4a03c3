#include "game/floor/LocationNextMap.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/characters/CameraFollow.h"
#include "game/characters/PlayerMineController.h"
#include "game/core/GameConfig.h"
#include "game/floor/GamePlayController.h"
#include "game/services/SoundController.h"

namespace sf {

REGISTER_COMPONENT(LocationNextMap, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue), FIELD(goUI),
                   FIELD(imgProgress), FIELD(animCar), FIELD(timeProgress, Between(0.01f, 600.0f)));

void LocationNextMap::OnEnable() {
  AddProcessOpenMap();
  GamePlayController* map = GamePlayController::Live();
  if (CameraFollow* camera = map ? map->cameraFollow.Get() : nullptr)
    camera->ZoomInToTarget({transform()}, kZoomDelaySeconds);
}

void LocationNextMap::OnDisable() { Cancel(); }

void LocationNextMap::Cancel() {
  if (goUI) Tween::KillAll(goUI.Get());
  ieWaitProgress.Stop();
  if (imgProgress) imgProgress->fillAmount = 0;
}

void LocationNextMap::OnTriggerEnter(Collider& other) {
  LocationBase::OnTriggerEnter(other);
  if (!other.CompareTag(GameConfig::TAG_PLAYER) || isDriving) return;
  if (goUI) {
    // Ends a panel tween still running from an earlier visit, so two tweens never fight over the
    // scale.
    Tween::KillAll(goUI.Get());
    Tween::Scale(goUI->transform(), kPanelUp, kPanelSeconds);
  }
  ieWaitProgress.Start(this, WaitProgress(Ref<GameObject>(other.gameObject())));
}

void LocationNextMap::OnTriggerExit(Collider& other) {
  LocationBase::OnTriggerExit(other);
  // The player's character switched off for the drive is not the player leaving.
  if (!other.CompareTag(GameConfig::TAG_PLAYER) || isDriving) return;
  Cancel();
}

Routine LocationNextMap::WaitProgress(Ref<GameObject> player) {
  float elapsed = 0;
  if (imgProgress) imgProgress->fillAmount = 0;
  while (elapsed < timeProgress) {
    co_await NextFrame();
    elapsed += Time::deltaTime;
    if (imgProgress) imgProgress->fillAmount = elapsed >= timeProgress ? 1.0f : elapsed / timeProgress;
  }
  if (imgProgress) imgProgress->fillAmount = 1;
  isDriving = true;
  if (SoundController* sounds = SoundController::Live()) sounds->PlaySound("sfx_carGo");
  if (animCar) animCar->SetTrigger("move");
  if (goUI) goUI->SetActive(false);
  GamePlayController* map = GamePlayController::Live();
  GameObject* body = map && map->playerMine ? map->playerMine->gameObject() : player.Get();
  if (body) body->SetActive(false);
  co_await WaitSeconds(kDriveSeconds);
  if (GamePlayController* now = GamePlayController::Live()) now->NextMap();
}

}  // namespace sf
