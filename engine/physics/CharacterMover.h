#pragma once
// CharacterMover: moves a character by displacements, sliding along solid colliders and
// walls instead of passing through them (a player-driven character uses it).
//
// It drives the dynamic body of its object (a Rigidbody is added when there is none;
// the object needs a solid Collider to be stopped). Move adds to the displacement of
// the next physics step, which turns it into the body's velocity for that one step:
// the solver removes the part that runs into a wall and keeps the part along it.
// The move shows in the transform after that step: a Move in FixedUpdate shows in the
// same fixed step, a Move in Update shows on the next frame that runs a fixed step.
// Moves made between two steps add up.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sf {

class Rigidbody;

class CharacterMover : public Component {
public:
  SF_COMPONENT(CharacterMover)

  // Adds a world displacement (x,z used; y ignored) to the next physics step.
  void Move(const glm::vec3& displacement);
  // The displacement still waiting for the next step.
  glm::vec3 pendingMove() const;
  Rigidbody* body() const;

  void Awake() override;

private:
  Ref<Rigidbody> rigidbody;
};

}  // namespace sf
