#pragma once
// PoolingController: the general pool of scene objects keyed by GameObjectOther. It
// survives scene changes. The game defines no keys yet, so nothing is pooled through it.

#include <map>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "game/core/GameObjectOther.h"
#include "game/core/ObjectPooling.h"
#include "game/core/Singleton.h"

namespace sf {

class GameObject;

class PoolingController : public Singleton<PoolingController> {
public:
  SF_COMPONENT(PoolingController)

  std::map<GameObjectOther, ObjectPooling<Ref<GameObject>>> poolGameObject;

  // An idle object of the key's stack, or a new copy of the template (no parent).
  GameObject* GetGameObjectFromPool(GameObjectOther id, const TemplateRef& prefab);
  // Puts an object on the key's stack (once); a key never fetched is ignored.
  void StoreGameObj(GameObjectOther id, GameObject* object);

  void Awake() override;
};

}  // namespace sf
