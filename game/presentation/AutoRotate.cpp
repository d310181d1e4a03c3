#include "game/presentation/AutoRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(AutoRotate, FIELD(axis), FIELD(speed, Between(-3600, 3600)), FIELD(isClockwise), FIELD(angle));

// The turn is made about the world axis itself rather than by adding to the Euler angle
// read back from the rotation: the read-back angle about Y only spans -90..90 degrees
// (past a quarter turn it comes back mirrored), so adding to it would stall a vertical
// spin at a quarter turn and rock it back and forth. For an object turned about that axis
// alone both ways give the same angle.
void AutoRotate::Update() {
  const float step = Time::deltaTime * speed * (isClockwise ? -1.0f : 1.0f);
  glm::vec3 worldAxis{0.0f};
  worldAxis[static_cast<int>(axis)] = 1.0f;
  Transform* t = transform();
  t->SetRotation(glm::angleAxis(glm::radians(step), worldAxis) * t->rotation());
}

}  // namespace sf
