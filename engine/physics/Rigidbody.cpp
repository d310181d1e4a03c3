#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace sf {

REGISTER_COMPONENT(Rigidbody, FIELD(bodyType), FIELD(velocity));

glm::vec3 Rigidbody::currentVelocity() const {
  if (!Engine::HasCurrent()) return glm::vec3(0.0f);
  PhysicsWorld* w = Engine::Current().FindSystem<PhysicsWorld>();
  b2Body* body = w ? w->BodyOf(*gameObject()) : nullptr;
  if (!body) return glm::vec3(0.0f);
  const b2Vec2 v = body->GetLinearVelocity();
  return glm::vec3(v.x, 0.0f, v.y);
}

void Rigidbody::Refresh() {
  if (!Engine::HasCurrent()) return;
  if (PhysicsWorld* w = Engine::Current().FindSystem<PhysicsWorld>()) w->RefreshBody(*gameObject());
}

// Both only matter when the switch itself changed: an object turning on or off takes
// its colliders in and out of the world anyway.
void Rigidbody::OnEnable() {
  if (!isApplied || appliedType != effectiveType()) Refresh();
}

void Rigidbody::OnDisable() {
  if (appliedType != effectiveType()) Refresh();
}

}  // namespace sf

namespace sf {
void Rigidbody::OnDestroy() {
  isLeavingFlag = true;
  Refresh();
}
}  // namespace sf
