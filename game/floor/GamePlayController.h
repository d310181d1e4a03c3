#pragma once
// GamePlayController: the map's controller, one per map scene, reached through its
// class-wide instance.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class Transform;

class GamePlayController : public Component {
public:
  SF_COMPONENT(GamePlayController)

  static inline Ref<GamePlayController> instance;

  Ref<Transform> transItemMove;  // parent of items flying between stacks; at the origin

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace sf
