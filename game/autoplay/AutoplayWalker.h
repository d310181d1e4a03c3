#pragma once
// AutoplayWalker: the autoplay player's legs. It plans walks on a navigation mesh of its
// own, made with the engine's navigation from the scene's floor and the solid colliders
// standing on it now (the floor's own mesh is made once at the scene's start, before any
// building stands), and made again whenever those colliders change. It steers the
// player along a walk with the movement axes a person has (the gamepad stick), turned by
// the camera's heading the way the player turns them back, and finds where to stand to
// be inside a location's trigger.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace sf {

class Input;
class LocationBase;
class NavMesh;
class Transform;

class AutoplayWalker {
public:
  AutoplayWalker();
  ~AutoplayWalker();

  float agentRadius = 0.45f;   // [Units: wu] kept from obstacles; the player's body is 0.4
  float arriveDistance = 0.2f; // [Units: wu] this near the goal counts as there

  // ---- the floor -----------------------------------------------------------------------
  // Makes the mesh again when the scene's solids changed since the last call.
  void Refresh();
  // Forgets the mesh and the walk (a new scene).
  void Reset();
  bool hasMesh() const;

  // ---- where to stand ------------------------------------------------------------------
  // A walkable point inside the location's trigger, the one nearest `toward` (the side of
  // the location that matters: a machine's output, the desk's serving side).
  glm::vec3 StandPoint(LocationBase* location, glm::vec3 toward);
  // A walkable point inside the trigger nearest its centre.
  glm::vec3 StandPoint(LocationBase* location);
  // Length of the walk from a point to another (straight distance without a mesh);
  // negative when there is none.
  float WalkLength(glm::vec3 from, glm::vec3 to) const;

  // ---- walking -------------------------------------------------------------------------
  // Walks the player toward the goal this frame by setting the stick; true once it
  // stands there (the stick is then let go). A new goal plans a new walk.
  bool WalkTo(Transform* player, glm::vec3 goal, Input& input);
  // Lets go of the stick.
  static void Stop(Input& input);
  // Seconds the player has been trying to walk without getting anywhere.
  double blockedSeconds() const { return blocked; }

private:
  bool Plan(glm::vec3 from, glm::vec3 to);
  bool IsWalkable(glm::vec3 point) const;

  std::unique_ptr<NavMesh> mesh;
  size_t solidsSignature = 0;
  double lastRefresh = -1e9;
  // The walk being followed.
  std::vector<glm::vec3> corners;
  size_t nextCorner = 0;
  glm::vec3 goal{1e9f};
  double plannedAt = -1e9;
  // Progress watch.
  glm::vec3 lastPosition{1e9f};
  double lastMovedAt = 0;
  double blocked = 0;
  double sidestepUntil = -1;
  glm::vec3 sidestep{0.0f};
};

}  // namespace sf
