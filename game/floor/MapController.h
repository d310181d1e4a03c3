#pragma once
// MapController: the map's points, set in the scene: home and start point of each AI
// character (by its idInMap), where customers come in, and where the thief comes in
// and flees to.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class Transform;

class MapController : public Component {
public:
  SF_COMPONENT(MapController)

  std::vector<Ref<Transform>> transPosIdle;
  std::vector<Ref<Transform>> transPosStart;
  std::vector<Ref<Transform>> transPosShoping;
  std::vector<Ref<Transform>> transPosThief;

  // A point of the array chosen uniformly at random (nullptr when it is empty).
  Transform* GetPosShopping() const;
  Transform* GetPosThief() const;
};

}  // namespace sf
