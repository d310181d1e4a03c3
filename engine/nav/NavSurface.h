#pragma once
// NavSurface: the walkable floor of a scene and the crowd that walks on it. One per
// scene: a floor rectangle of `size` centred on the object (at its height), minus the
// solid colliders standing on it, becomes a navigation mesh when the surface starts. It
// is made again before the crowd's next step whenever a standing solid collider has
// been switched on or off (a built counter, a shelf taken away); Rebuild() makes it
// again at once, as after an obstacle moved or one of `obstacles` changed.
//
// The crowd advances once per frame, in game time, from the engine's navigation system
// (NavSystem, right after Update) once the surface has started; every NavAgent then
// stands where the crowd put it.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;

namespace sf {

class NavAgent;

class NavSurface : public Component {
public:
  SF_COMPONENT(NavSurface)

  glm::vec2 size{40.0f};       // [Limit: 1..200] [Units: wu] floor width (x) and depth (z)
  float agentRadius = 0.4f;    // [Limit: 0..2] [Units: wu] clearance kept from obstacles and edges
  float agentHeight = 2.0f;    // [Limit: 0.1..10] [Units: wu]
  float cellSize = 0.2f;       // [Limit: 0.1..2] [Units: wu] finer follows obstacles closer, builds slower
  int maxAgents = 128;         // [Limit: 1..1024] agents walking at once
  bool isUsingColliders = true;  // take the scene's static solid colliders as obstacles
  // Obstacles added by code on top of the colliders (not read from scene files).
  std::vector<NavObstacle> obstacles;

  NavSurface();
  ~NavSurface() override;

  // ---- building ------------------------------------------------------------------------
  // Makes the mesh and a fresh crowd again; agents rejoin where they stand and keep
  // their destinations. Returns false when no mesh could be made (agents then wait).
  bool Rebuild();
  const NavMesh& mesh() const { return *navMesh; }
  dtCrowd* crowd() const { return detourCrowd; }
  // The surface of the running scene, or nullptr.
  static NavSurface* Find();

  // ---- stepping ------------------------------------------------------------------------
  // Advances the crowd by the given game time and moves every agent's object.
  void Step(float seconds);
  int agentCount() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  friend class NavAgent;
  void Join(NavAgent* agent);   // the agent walks on this surface from now on
  void Leave(NavAgent* agent);  // it leaves the crowd
  void AddToCrowd(NavAgent& agent, const glm::vec3& at);
  void FreeCrowd();
  static void SetCheapAvoidance(dtCrowd& crowd);  // the samples of obstacle avoidance (see the .cpp)

  std::unique_ptr<NavMesh> navMesh;
  dtCrowd* detourCrowd = nullptr;      // owned (Detour allocator)
  std::vector<Ref<NavAgent>> agents;   // joined agents, in joining order
  bool isBuildTried = false;
  unsigned solidsBuilt = 0;  // the physics world's staticSolidsVersion at the last build
};

}  // namespace sf
