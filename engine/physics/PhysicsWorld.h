#pragma once
// PhysicsWorld: the engine's physics system, the Box2D world of one run. Made the first
// time a collider needs it (engine.System<PhysicsWorld>()), stepped after every fixed
// step, and freed with the engine after every object. The floor is the physics plane:
// world x,z are Box2D's x,y.
//
// One step: static and kinematic bodies take their objects' positions and turns (so
// moved objects follow), dynamic bodies take theirs too when something teleported them,
// and take their velocity plus any pending character move; Box2D steps; dynamic bodies
// write their positions back (height kept); then the trigger contacts that began or
// ended are delivered, each once. Contacts are collected inside Box2D's callbacks and
// delivered only after the step, when the world is unlocked.
//
// A solid collider that enters the world on an unmoving (static or kinematic) body over a
// character (a place built where the player stands) does not leave the character to the
// solver: before the next step the character is set on the nearest spot around the new
// shape where it overlaps no unmoving solid, reached without crossing one (never through
// a wall). Left to the solver, a character is pushed out through the nearest face even
// when a wall stands there, and wedges between the two; a circle over a character's
// centre has no face to push through at all.
//
// Bodies are kept by their object's instance id, so every walk over them (and so the
// order Box2D hears of moves, and pairs and solves contacts in) follows the order the
// objects were made in: the same game plays the same way whatever the heap addresses.

#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

class b2World;
class b2Body;
class b2Fixture;

namespace sf {

class GameObject;
class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Physics;

  PhysicsWorld();
  ~PhysicsWorld() override;

  // ---- stepping ------------------------------------------------------------------------
  void Step(float seconds) override;

  // ---- bodies (called by the physics components) ---------------------------------------
  void AddCollider(Collider& collider);
  // Takes the collider out without any exit call; its pending contacts are dropped.
  void RemoveCollider(Collider& collider);
  // Gives the colliders under the object the body its Rigidbody asks for now.
  void RefreshBody(GameObject& object);

  size_t bodyCount() const { return bodies.size(); }
  // Counts every solid collider that entered or left the world on a static body, so
  // whoever lays paths around the standing solids can tell that they changed.
  unsigned staticSolidsVersion() const { return staticSolidsChanges; }
  b2Body* BodyOf(const GameObject& object) const;

private:
  unsigned staticSolidsChanges = 0;
  struct Body;
  struct Contact;
  class Listener;

  void ReleaseOrphan(Body& entry);
  void SyncFromTransforms(float seconds);
  void ResolveAppeared();
  void PushOut(b2Body& character, const b2Fixture& solid);
  void WriteBack();
  void Deliver();

  std::unique_ptr<b2World> world;
  std::unique_ptr<Listener> listener;
  std::map<uint64_t, std::unique_ptr<Body>> bodies;  // by the object's instance id
  std::vector<Contact> pending;
  std::vector<Ref<Collider>> appeared;  // solids on unmoving bodies that entered since the last step
  bool isSilent = false;  // inside a removal: Box2D's end-contact calls are not exits
};

}  // namespace sf
