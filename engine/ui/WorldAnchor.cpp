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

namespace {

bool IsUnder(const ScreenRect& e, const ScreenRect& cover, float margin) {
  return e.min.x < cover.max.x + margin && e.max.x > cover.min.x - margin && e.min.y < cover.max.y + margin &&
         e.max.y > cover.min.y - margin;
}

// Pixels of the rectangle beyond the screen's edges, added over the four sides.
float Outside(const ScreenRect& r, const ScreenRect& screen) {
  float out = 0.0f;
  for (int axis = 0; axis < 2; ++axis)
    out += std::max(0.0f, screen.min[axis] - r.min[axis]) + std::max(0.0f, r.max[axis] - screen.max[axis]);
  return out;
}

}  // namespace

ScreenRect WorldAnchor::ClearOf(const ScreenRect& element, const std::vector<ScreenRect>& covers,
                                const ScreenRect& screen, float margin) {
  auto isClear = [&](const ScreenRect& r) {
    return std::none_of(covers.begin(), covers.end(), [&](const ScreenRect& c) { return IsUnder(r, c, margin); });
  };
  if (isClear(element)) return element;
  // The nearest clear place lies, on each axis, where the element is or against an edge
  // of a cover or of the screen: try those, nearest first.
  const glm::vec2 size = element.size();
  std::vector<float> xs{element.min.x, screen.min.x, screen.max.x - size.x};
  std::vector<float> ys{element.min.y, screen.min.y, screen.max.y - size.y};
  for (const ScreenRect& c : covers) {
    xs.insert(xs.end(), {c.min.x - margin - size.x, c.max.x + margin});
    ys.insert(ys.end(), {c.min.y - margin - size.y, c.max.y + margin});
  }
  const float outside = Outside(element, screen);
  ScreenRect best = element;
  float bestDistance = -1.0f;
  for (float x : xs)
    for (float y : ys) {
      const glm::vec2 shift = glm::vec2(x, y) - element.min;
      const float distance = std::abs(shift.x) + std::abs(shift.y);
      if (bestDistance >= 0.0f && distance >= bestDistance) continue;
      const ScreenRect moved{element.min + shift, element.max + shift};
      if (Outside(moved, screen) > outside + 0.5f || !isClear(moved)) continue;
      best = moved;
      bestDistance = distance;
    }
  return best;
}

}  // namespace sf
