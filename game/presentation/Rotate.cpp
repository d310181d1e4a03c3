#include "game/presentation/Rotate.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(Rotate, FIELD(angle));

namespace {
constexpr float kDegreesPerSecond = 100;
}

void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
  angle.y += Time::deltaTime * kDegreesPerSecond;
  transform()->SetEulerAngles(angle);
}

}  // namespace sf
