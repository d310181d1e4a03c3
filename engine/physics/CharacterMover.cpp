/*
 * Adds requested moves to a displacement kept on the object's Rigidbody, so the mover holds no
 * motion of its own.
 */
#include "engine/physics/CharacterMover.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace sf {

REGISTER_COMPONENT(CharacterMover);

void CharacterMover::Awake() {
  rigidbody = GetComponent<Rigidbody>();
  if (!rigidbody) rigidbody = gameObject()->AddComponent<Rigidbody>();
}

Rigidbody* CharacterMover::body() const { return rigidbody.Get(); }

void CharacterMover::Move(const glm::vec3& displacement) {
  // Looks again when the reference is empty; if there is still no body, the move is dropped.
  if (!rigidbody) rigidbody = GetComponent<Rigidbody>();
  if (!rigidbody) return;
  rigidbody->pendingDisplacement += glm::vec2(displacement.x, displacement.z);
}

glm::vec3 CharacterMover::pendingMove() const {
  if (!rigidbody) return glm::vec3(0.0f);
  return glm::vec3(rigidbody->pendingDisplacement.x, 0.0f, rigidbody->pendingDisplacement.y);
}

}  // namespace sf
