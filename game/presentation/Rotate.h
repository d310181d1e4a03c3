#pragma once
// Rotate: turns its object around the vertical at 100 degrees a second, from the angles
// it had when it started.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sf {

class Rotate : public Component {
public:
  SF_COMPONENT(Rotate)

  glm::vec3 angle{0.0f};  // [Units: degrees] the world Euler angles being driven

  void Start() override;
  void Update() override;
};

}  // namespace sf
