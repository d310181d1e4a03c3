/*
 * Works out where a collider lies on the floor and takes it in and out of the PhysicsWorld as it
 * is enabled and disabled. The world creates the fixture, and a non-null fixture marks the
 * collider as being in it. LiveSolids relies on that mark when it gathers footprints.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace sf {

REGISTER_COMPONENT(Collider, FIELD(shape), FIELD(isTrigger), FIELD(center), FIELD(size, Between(0, 1000)),
                   FIELD(radius, Between(0, 1000)));

std::array<glm::vec2, 4> ColliderFootprint::Corners() const {
  const glm::vec2 h = 0.5f * size;
  // Turning by yaw about +y maps (x,z) to (x cos + z sin, -x sin + z cos).
  const float c = std::cos(angle), s = std::sin(angle);
  auto at = [&](float x, float z) { return center + glm::vec2(x * c + z * s, -x * s + z * c); };
  return {at(-h.x, -h.y), at(h.x, -h.y), at(h.x, h.y), at(-h.x, h.y)};
}

ColliderFootprint Collider::Footprint() const {
  const Transform* t = transform();
  const glm::vec3 scale = t->lossyScale();
  const float sx = std::abs(scale.x), sz = std::abs(scale.z);
  const glm::vec3 f = t->forward();
  ColliderFootprint out;
  out.shape = shape;
  // A forward axis pointing straight up or down has no heading, so the angle falls back to 0.
  // Forward (1, 0, 0) gives a quarter turn.
  out.angle = (std::abs(f.x) + std::abs(f.z) > 1e-6f) ? std::atan2(f.x, f.z) : 0.0f;
  // The offset turns with the object but is scaled without its height.
  const glm::vec3 p = t->position();
  const float c = std::cos(out.angle), s = std::sin(out.angle);
  const glm::vec2 local(center.x * sx, center.y * sz);
  out.center = glm::vec2(p.x, p.z) + glm::vec2(local.x * c + local.y * s, -local.x * s + local.y * c);
  out.size = glm::vec2(size.x * sx, size.y * sz);
  // A circle stays a circle under uneven scale: radius 0.5 with x, z scales of 1 and 3 becomes
  // 1.5.
  out.radius = radius * std::max(sx, sz);
  out.isStatic = true;
  // The nearest Rigidbody, on the object itself or up its parents, decides; those above it are
  // ignored.
  for (const Transform* up = t; up; up = up->parent())
    if (const auto* rb = up->gameObject()->GetComponent<Rigidbody>()) {
      out.isStatic = rb->effectiveType() == BodyType::Static;
      break;
    }
  return out;
}

std::vector<ColliderFootprint> Collider::LiveSolids(bool includeMoving) {
  std::vector<ColliderFootprint> out;
  for (Collider* c : Engine::Current().FindObjectsOfType<Collider>()) {
    if (c->isTrigger || !c->isInWorld() || !c->isActiveAndEnabled()) continue;
    ColliderFootprint f = c->Footprint();
    if (f.isStatic || includeMoving) out.push_back(f);
  }
  return out;
}

void Collider::Rebuild() {
  if (world) world->RemoveCollider(*this);
  fixture = nullptr;
  // A disabled collider is only taken out; OnEnable brings it back with its current fields.
  if (isActiveAndEnabled()) Engine::Current().System<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnEnable() { Engine::Current().System<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
  if (world) world->RemoveCollider(*this);
  fixture = nullptr;
  world = nullptr;
}

}  // namespace sf
