#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace sf {

REGISTER_COMPONENT(Camera, FIELD(orthographicSize, Between(0.01, 1000)), FIELD(nearClipPlane, Between(0.001, 10000)),
                   FIELD(farClipPlane, Between(0.01, 100000)), FIELD(backgroundColor),
                   FIELD(depth, Between(-1000, 1000)), FIELD(isClearColor), FIELD(minAspect, Between(0, 10)));

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  // The engine keeps its cameras listed: the world-space panels ask for the main camera
  // once each, every frame, and pooled goods change the object tree all the time.
  // Depths may change at any moment: the lowest is picked on every call.
  Camera* best = nullptr;
  for (Camera* c : Engine::Current().ComponentsOfType<Camera>())
    if (c->isActiveAndEnabled() && !c->gameObject()->isDestroying() && (!best || c->depth < best->depth)) best = c;
  return best;
}

float Camera::aspect() const {
  return static_cast<float>(std::max(Screen::width, 1)) /
         static_cast<float>(std::max(Screen::height, 1));
}

glm::vec2 Camera::halfExtents() const {
  const float a = aspect();
  float h = orthographicSize;
  if (minAspect > 0.0f && a < minAspect) h *= minAspect / a;
  return {h * a, h};
}

glm::mat4 Camera::viewMatrix() const {
  const Transform* t = transform();
  glm::vec3 eye = t->position();
  return glm::lookAtLH(eye, eye + t->forward(), t->up());
}

glm::mat4 Camera::projectionMatrix() const {
  const glm::vec2 half = halfExtents();
  const float w = half.x, h = half.y;
  return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projectionMatrix() * view;
  glm::vec2 ndc{clip.x / clip.w, clip.y / clip.w};
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width),
          (0.5f - ndc.y * 0.5f) * static_cast<float>(Screen::height), view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const glm::vec2 half = halfExtents();
  const float w = half.x, h = half.y;
  float nx = screen.x / static_cast<float>(Screen::width) * 2.0f - 1.0f;
  float ny = 1.0f - screen.y / static_cast<float>(Screen::height) * 2.0f;
  const Transform* t = transform();
  return t->position() + t->right() * (nx * w) + t->up() * (ny * h) + t->forward() * screen.z;
}

std::optional<glm::vec3> Camera::ScreenToPlane(const glm::vec2& screen, float height) const {
  glm::vec3 origin = ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  glm::vec3 dir = transform()->forward();
  if (std::abs(dir.y) < 1e-6f) return std::nullopt;
  float t = (height - origin.y) / dir.y;
  return origin + dir * t;
}

}  // namespace sf
