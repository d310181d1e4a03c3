/*
 * Lends scene objects by key. A fetch tries the key's stack of idle objects first and copies the
 * template when nothing living is left there; storing puts an object back for a later fetch.
 */
#include "game/core/PoolingController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sf {

REGISTER_COMPONENT(PoolingController);

namespace {
constexpr int kInitialCapacity = 8;
}

void PoolingController::Awake() { DontDestroyOnLoad(gameObject()); }

GameObject* PoolingController::GetGameObjectFromPool(GameObjectOther id, const TemplateRef& prefab) {
  auto it = poolGameObject.find(id);
  // The first fetch of a key makes its stack, and StoreGameObj accepts objects only for keys that
  // have one.
  if (it == poolGameObject.end()) it = poolGameObject.emplace(id, ObjectPooling<Ref<GameObject>>(kInitialCapacity)).first;
  // A stored object destroyed since (with its scene) is skipped.
  while (it->second.Count() > 0)
    if (Ref<GameObject> idle = it->second.New()) return idle.Get();
  return Instantiate(prefab);
}

void PoolingController::StoreGameObj(GameObjectOther id, GameObject* object) {
  auto it = poolGameObject.find(id);
  if (it == poolGameObject.end()) {
    Log::Debug("Gameobj type not found={}", static_cast<int>(id));
    return;
  }
  Ref<GameObject> ref = object;
  // An object stored twice could otherwise be lent to two callers at once.
  if (!it->second.Contains(ref)) it->second.Store(ref);
}

}  // namespace sf
