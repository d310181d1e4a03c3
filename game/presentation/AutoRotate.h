#pragma once
// AutoRotate: spins its object around one world axis at a steady speed.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"

namespace sf {

SF_ENUM(RotateAxis, int32_t, X = 0, Y = 1, Z = 2);

class AutoRotate : public Component {
public:
  SF_COMPONENT(AutoRotate)

  RotateAxis axis = RotateAxis::X;
  float speed = 100;         // [Limit: -3600..3600] [Units: degrees/s]
  bool isClockwise = false;  // turns the other way (the angle falls)
  glm::vec3 angle{0.0f};     // kept for scenes; nothing reads it

  void Update() override;
};

}  // namespace sf
