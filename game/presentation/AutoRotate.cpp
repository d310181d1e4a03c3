#include "game/presentation/AutoRotate.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(AutoRotate, FIELD(axis), FIELD(speed, Between(-3600, 3600)), FIELD(isClockwise), FIELD(angle));

void AutoRotate::Update() {
  glm::vec3 euler = transform()->eulerAngles();
  const float step = Time::deltaTime * speed;
  euler[static_cast<int>(axis)] += isClockwise ? -step : step;
  transform()->SetEulerAngles(euler);
}

}  // namespace sf
