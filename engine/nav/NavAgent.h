#pragma once
// NavAgent: a character that walks the scene's NavSurface as a member of its crowd.
// The crowd's position drives the object's transform every frame (height kept on the
// floor); moving the transform by other means (a tween, a teleport) puts the agent
// where the object now stands.
//
// While the object is inactive the agent is out of the crowd and forgets its
// destination; it rejoins where the object stands when it becomes active again.

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Component.h"

struct dtCrowdAgent;

namespace sf {

class NavSurface;

class NavAgent : public Component {
public:
  SF_COMPONENT(NavAgent)

  float speed = 3.5f;             // [Limit: 0..100] [Units: wu/s]
  float acceleration = 8.0f;      // [Limit: 0.01..1000] [Units: wu/s2]
  float angularSpeed = 720.0f;    // [Limit: 0..3600] [Units: deg/s] 0 leaves the rotation alone
  float stoppingDistance = 0.0f;  // [Limit: 0..100] [Units: wu] arrival this close to the destination
  float radius = 0.4f;            // [Limit: 0.01..2] [Units: wu] room kept from other agents
  float height = 2.0f;            // [Limit: 0.01..10] [Units: wu]
  // Halts the agent where it stands (read on every crowd step); the destination is kept
  // and the walk resumes once cleared.
  bool isStopped = false;
  // Cleared, the agent walks through the other agents of its crowd: it neither steers
  // round them nor is pushed off by them (walking ones still make way for it). Read on
  // every crowd step.
  bool avoidsOthers = true;

  // ---- walking -------------------------------------------------------------------------
  // Walks to the walkable point nearest the given one. False when there is no surface
  // with a mesh, or nothing walkable near the point; the agent then keeps still.
  bool SetDestination(const glm::vec3& point);
  // Forgets the destination; the agent halts.
  void ResetPath();
  // Puts the agent (and its object) at the walkable point nearest the given one,
  // forgetting its destination. False when there is nowhere walkable to put it.
  bool Warp(const glm::vec3& point);

  // ---- state ---------------------------------------------------------------------------
  // The walkable point it walks to (or last walked to).
  glm::vec3 destination() const { return target; }
  // World units per second; zero while stopped, arrived or out of the crowd.
  glm::vec3 velocity() const { return currentVelocity; }
  // Walking distance left along the path to the destination; 0 once arrived or without
  // a destination.
  float remainingDistance() const;
  // A destination was given and not yet reached.
  bool hasPath() const { return isWalking && !pathPending(); }
  // The path to the destination is still being planned (the walk starts next step).
  bool pathPending() const;
  // In a crowd on a built mesh.
  bool isOnNavMesh() const { return crowdIndex >= 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  friend class NavSurface;
  void ApplyParams();
  void AfterStep(float seconds);
  bool IsSurelyFartherThan(float distance, const dtCrowdAgent& ag) const;

  Ref<NavSurface> surface;
  int crowdIndex = -1;                // slot in the surface's crowd, -1 when out
  glm::vec3 target{0.0f};
  bool isWalking = false;             // a destination not yet reached
  bool isTargetSent = false;          // the crowd knows the destination
  glm::vec3 lastPlaced{0.0f};         // where the last step put the object
  glm::vec3 currentVelocity{0.0f};
};

}  // namespace sf
