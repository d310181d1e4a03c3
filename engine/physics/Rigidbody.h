#pragma once
// Rigidbody: makes the colliders on its object one moving body. Without one, colliders
// are static: they still follow their object when it is moved, but push nothing.
//
//   Static     triggers, walls, props (the default without a Rigidbody)
//   Kinematic  follows its transform, pushes dynamic bodies, is not pushed
//   Dynamic    characters: driven by velocity, stopped and pushed by solid colliders;
//              after each physics step its position is written to the transform
//
// Trigger contacts need a dynamic body on at least one side, so every character is
// dynamic. A disabled Rigidbody leaves its colliders static.
//
// The colliders of the object and of its children (down to the next Rigidbody) make up
// its body: they move with it and never touch each other. A child's place in the body is
// taken when its collider enters the world; Rebuild it after moving it under the body.

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"

namespace sf {

SF_ENUM(BodyType, int, Static, Kinematic, Dynamic);

class Rigidbody : public Component {
public:
  SF_COMPONENT(Rigidbody)

  BodyType bodyType = BodyType::Dynamic;
  glm::vec3 velocity{0.0f};  // world units per second, x and z used; dynamic bodies keep it

  // ---- queries -------------------------------------------------------------------------
  // The body type its colliders have now (Static while disabled).
  BodyType effectiveType() const { return enabled() ? bodyType : BodyType::Static; }
  // The velocity the body had after the last physics step (x, 0, z), after collisions.
  glm::vec3 currentVelocity() const;
  // True from its OnDestroy on: it no longer makes a body.
  bool isLeaving() const { return isLeavingFlag; }

  // ---- changes -------------------------------------------------------------------------
  // Applies a changed bodyType or enabled switch to the body at once.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class PhysicsWorld;
  friend class CharacterMover;
  glm::vec2 pendingDisplacement{0.0f};  // x,z the next physics step moves by, on top of velocity
  BodyType appliedType = BodyType::Static;  // the type its body has
  bool isApplied = false;                   // its colliders have joined its body
  bool isLeavingFlag = false;                 // being destroyed: its colliders go static
};

}  // namespace sf
