#pragma once
// Camera: an orthographic camera looking along its object's forward axis (+z), with +x
// to the right of the picture and +y up. The one with the lowest depth among the active
// cameras is the main camera.
//
// Screen points are in pixels of Screen (origin at the top-left corner, y down), with z
// the distance in front of the camera in world units.

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sf {

class Camera : public Component {
public:
  SF_COMPONENT(Camera)

  float orthographicSize = 10.0f;  // [Limit: 0.01..1000] [Units: wu] half the visible height, world units
  float nearClipPlane = 0.3f;      // [Limit: 0.001..10000] [Units: wu] in front of the camera
  float farClipPlane = 1000.0f;    // [Limit: 0.01..100000] [Units: wu] > nearClipPlane
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  // clear colour, RGBA 0..1
  float depth = 0.0f;              // [Limit: -1000..1000] lower draws first; the lowest is the main camera
  bool isClearColor = true;        // false: draws over what earlier cameras drew
  // A window narrower than this (width over height) sees as wide as one of this shape
  // would: the view grows taller instead of thinner, so a portrait window keeps the
  // sides of the floor in sight. 0 keeps the height whatever the shape. [Limit: 0..10]
  float minAspect = 1.0f;

  // The main camera, or nullptr when no camera is active.
  static Camera* main();

  // ---- matrices ------------------------------------------------------------------------
  float aspect() const;  // width over height of Screen
  // Half the visible width and height, world units.
  glm::vec2 halfExtents() const;
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  // ---- world <-> screen ----------------------------------------------------------------
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The world point at the screen point; its z is the distance in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // Where the ray through the screen point meets the horizontal plane y = height, or
  // nothing when the camera looks parallel to it.
  std::optional<glm::vec3> ScreenToPlane(const glm::vec2& screen, float height = 0.0f) const;
};

}  // namespace sf
