#pragma once
// NavMesh: the walkable floor of a scene as a Detour navigation mesh, built with Recast
// from a floor rectangle minus the obstacles standing on it. Obstacles are grown by the
// agent radius, so any point on the mesh leaves room for an agent of that radius.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace sf {

// A solid footprint on the floor plane (x, z).
struct NavObstacle {
  enum class Shape { Circle, Box };
  Shape shape = Shape::Circle;
  glm::vec2 center{0.0f};       // world x, z
  float radius = 0.5f;          // world units, circle only
  glm::vec2 halfExtents{0.5f};  // world units along the box's own axes, box only
  float angle = 0.0f;           // radians, box rotation about world up (y)

  static NavObstacle Circle(glm::vec2 center, float radius);
  static NavObstacle Box(glm::vec2 center, glm::vec2 halfExtents, float angle = 0.0f);
};

struct NavBuildSettings {
  glm::vec2 floorMin{-20.0f};  // world x, z of one floor corner
  glm::vec2 floorMax{20.0f};   // world x, z of the opposite corner
  float floorY = 0.0f;         // world height of the floor
  float agentRadius = 0.4f;    // world units, >= 0; obstacles and walls keep agents this far
  float agentHeight = 2.0f;    // world units, > 0
  float cellSize = 0.2f;       // world units, > 0; finer follows obstacles closer, builds slower
};

class NavMesh {
public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // ---- building ------------------------------------------------------------------------
  // Replaces the mesh. Returns false (and leaves the mesh empty) when the settings are
  // unusable or nothing of the floor is walkable.
  bool Build(const NavBuildSettings& settings, const std::vector<NavObstacle>& obstacles);
  bool isBuilt() const { return mesh != nullptr; }
  const NavBuildSettings& settings() const { return buildSettings; }

  // ---- queries -------------------------------------------------------------------------
  // The walkable point closest to the given one (on the floor height); false when the
  // mesh is empty or nothing walkable lies within searchRadius.
  bool NearestPoint(const glm::vec3& point, glm::vec3& nearest, float searchRadius = 50.0f) const;
  // Length of the shortest walk between two points, each first moved to its nearest
  // walkable point; negative when there is no walk.
  float PathLength(const glm::vec3& from, const glm::vec3& to) const;
  // The corners of the shortest walk between two points (each first moved to its nearest
  // walkable point), the start first and the end last; false (and no corners) when there
  // is no walk.
  bool FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const;

  dtNavMesh* detourMesh() const { return mesh; }
  dtNavMeshQuery* query() const { return meshQuery; }
  const dtQueryFilter& filter() const { return *queryFilter; }

private:
  void Clear();

  NavBuildSettings buildSettings;
  dtNavMesh* mesh = nullptr;            // owned (Detour allocator)
  dtNavMeshQuery* meshQuery = nullptr;  // owned (Detour allocator)
  std::unique_ptr<dtQueryFilter> queryFilter;
};

}  // namespace sf
