#pragma once
// Collider: a circle or a box on the floor plane, solid or a trigger. World x,z are the
// physics plane's x,y; height plays no part. The shape follows its object's world
// position, its turn about the vertical axis and its x,z scale.
//
// A collider enters the physics world when it becomes enabled on an active object and
// leaves it, silently, when it stops being so (no trigger exit is sent for contacts it
// had). Its fields are read when it enters the world: change them while it is out, or
// call Rebuild().
//
// Trigger contacts arrive after each physics step as OnTriggerEnter/OnTriggerExit on
// every enabled component of both objects, with the other object's collider.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"

class b2Fixture;

namespace sf {

class PhysicsWorld;

SF_ENUM(ColliderShape, int, Circle, Box);

// Where a collider lies on the floor, in world units.
struct ColliderFootprint {
  ColliderShape shape = ColliderShape::Box;
  glm::vec2 center{0.0f};  // world x,z of the shape's centre
  glm::vec2 size{0.0f};    // box: full width (x) and depth (z) before the turn
  float radius = 0.0f;     // [Limit: 0..1000] [Units: wu] circle
  float angle = 0.0f;      // box: turn about the vertical axis, radians (yaw of the object)
  bool isStatic = true;    // no dynamic or kinematic body moves it
  // Box: its four corners in world x,z, counter-clockwise seen from above.
  std::array<glm::vec2, 4> Corners() const;
};

class Collider : public Component {
public:
  SF_COMPONENT(Collider)

  ColliderShape shape = ColliderShape::Box;
  bool isTrigger = false;
  glm::vec2 center{0.0f};    // offset from the object on the floor: local x, z
  glm::vec2 size{1.0f};      // box: full local width (x) and depth (z), > 0
  float radius = 0.5f;       // circle: local radius, > 0 (scaled by the larger of x,z scale)

  // ---- queries -------------------------------------------------------------------------
  // The shape as it lies in the world now.
  ColliderFootprint Footprint() const;
  // Every solid (non-trigger) collider that is in the physics world, enabled and active.
  // Colliders on moving (dynamic or kinematic) bodies are left out unless asked for.
  static std::vector<ColliderFootprint> LiveSolids(bool includeMoving = false);
  // True while the collider is in the physics world.
  bool isInWorld() const { return fixture != nullptr; }

  // ---- changes -------------------------------------------------------------------------
  // Takes the fields and its place under its body in again (leaves and re-enters the
  // world without exit calls; contacts still overlapping enter again after the next step).
  void Rebuild();

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsWorld;
  b2Fixture* fixture = nullptr;
  PhysicsWorld* world = nullptr;  // the engine's world the fixture lives in (outlives it)
  uint32_t generation = 0;  // counts entries into the world; stale contacts are dropped
};

}  // namespace sf
