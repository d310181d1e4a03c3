#include "engine/ui/WorldAnchor.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace sf {

REGISTER_COMPONENT(WorldAnchor, FIELD(target), FIELD(worldOffset), FIELD(worldPoint), FIELD(camera),
                   FIELD(holdRadius, Between(0, 1000)), FIELD(edgeInset, Between(0, 1000)));

glm::vec3 WorldAnchor::point() const {
  if (Transform* t = target.Get()) return t->position() + worldOffset;
  return worldPoint + worldOffset;
}

ScreenRect WorldAnchor::HeldOnScreen(const ScreenRect& element, glm::vec2 point, float reach,
                                     const ScreenRect& screen) {
  if (!(reach > 0.0f)) return element;
  const bool shows = point.x + reach > screen.min.x && point.x - reach < screen.max.x &&
                     point.y + reach > screen.min.y && point.y - reach < screen.max.y;
  if (!shows) return element;  // the whole thing is off screen: so is its label
  glm::vec2 shift{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    // Past the far edge first, so that an element too large for the screen ends with its
    // near edge (left, top) on the screen's.
    shift[axis] = std::min(0.0f, screen.max[axis] - element.max[axis]);
    shift[axis] = std::max(shift[axis], screen.min[axis] - element.min[axis]);
  }
  return {element.min + shift, element.max + shift};
}

glm::vec2 WorldAnchor::AtScreenEdge(glm::vec2 point, float inset, glm::vec2 screenSize) {
  const glm::vec2 center = screenSize * 0.5f;
  const glm::vec2 half = glm::max(center - glm::vec2(inset), glm::vec2(0.0f));
  const glm::vec2 d = point - center;
  float t = 1.0f;  // share of d that stays inside the rim
  for (int axis = 0; axis < 2; ++axis)
    if (std::abs(d[axis]) > half[axis]) t = std::min(t, half[axis] / std::abs(d[axis]));
  return center + d * t;
}

}  // namespace sf
