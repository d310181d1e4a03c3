#pragma once
// PositionFollow: keeps its object at a target's position plus an offset (its rotation
// is left alone).

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class Transform;

class PositionFollow : public Component {
public:
  SF_COMPONENT(PositionFollow)

  Ref<Transform> target;   // nothing moves while empty
  glm::vec3 offset{0.0f};  // [Units: world units]

  void Update() override;
};

}  // namespace sf
