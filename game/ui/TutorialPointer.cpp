#include "game/ui/TutorialPointer.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/WorldAnchor.h"

namespace sf {

REGISTER_COMPONENT(TutorialPointer, FIELD(targets), FIELD(arrowOver), FIELD(arrowEdge), FIELD(imgEdge),
                   FIELD(height, Between(0, 100)), FIELD(bobHeight, Between(0, 10)),
                   FIELD(bobSeconds, Between(0.05, 10)), FIELD(screenMargin, Between(0, 1000)), FIELD(arrowRoom, Between(0, 1000)));

namespace {

void Show(WorldAnchor* anchor, bool isOn) {
  if (anchor && anchor->gameObject()->activeSelf() != isOn) anchor->gameObject()->SetActive(isOn);
}

}  // namespace

Transform* TutorialPointer::CurrentTarget() const {
  for (const Ref<Transform>& t : targets)
    if (t && t->gameObject()->activeInHierarchy()) return t.Get();
  return nullptr;
}

float TutorialPointer::EdgeRotation(float fromCenterX, float fromCenterY) {
  // Screen y grows downwards: up is (0, -1), and a clockwise turn by a gives (sin a, -cos a).
  return glm::degrees(std::atan2(fromCenterX, -fromCenterY));
}

void TutorialPointer::LateUpdate() {
  Transform* target = CurrentTarget();
  Camera* camera = Camera::main();
  if (!target || !camera) {
    Show(arrowOver.Get(), false);
    Show(arrowEdge.Get(), false);
    return;
  }
  bobClock += Time::deltaTime;
  const glm::vec3 at = camera->WorldToScreenPoint(target->position());
  const glm::vec2 size{float(Screen::width), float(Screen::height)};
  // Near the top there is no room for the arrow over it: the edge arrow points instead.
  const bool isOnScreen = at.x >= screenMargin && at.x <= size.x - screenMargin &&
                          at.y >= screenMargin + arrowRoom && at.y <= size.y - screenMargin;
  Show(arrowOver.Get(), isOnScreen);
  Show(arrowEdge.Get(), !isOnScreen);
  if (WorldAnchor* over = arrowOver.Get()) {
    over->target = target;
    const float bob = std::sin(bobClock * glm::two_pi<float>() / bobSeconds);
    over->worldOffset = glm::vec3(0.0f, height + bobHeight * 0.5f * (1.0f + bob), 0.0f);
  }
  if (WorldAnchor* edge = arrowEdge.Get()) {
    edge->target = target;
    if (Image* image = imgEdge.Get()) image->rotation = EdgeRotation(at.x - size.x * 0.5f, at.y - size.y * 0.5f);
  }
}

}  // namespace sf
