#pragma once
// Mesh: triangles with normals, generated in code and shared between the renderers that
// draw it. Templates compose props and characters from these parts.
//
// Every primitive is centred on the origin and fits its unit size:
//   Box      1 x 1 x 1
//   Plane    1 x 1 on the x,z plane, facing +y
//   Cylinder diameter 1, height 1 (y from -0.5 to 0.5)
//   Sphere   diameter 1
//   Capsule  diameter 1, height 2 (like a standing character)
//   Cone     base diameter 1 at y = -0.5, tip at y = 0.5

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace sf {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

class Mesh {
public:
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle, wound so that the normals face the viewer
  // An open surface (a plane) is drawn from both sides; a closed one shows only the faces
  // turned to the viewer.
  bool isTwoSided = false;

  size_t triangleCount() const { return indices.size() / 3; }
  // Smallest box around the vertices (both zero for an empty mesh).
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;

  // ---- primitives (shared: every call returns the same mesh) ---------------------------
  static std::shared_ptr<const Mesh> Box();
  static std::shared_ptr<const Mesh> Plane();
  static std::shared_ptr<const Mesh> Cylinder();
  static std::shared_ptr<const Mesh> Sphere();
  static std::shared_ptr<const Mesh> Capsule();
  static std::shared_ptr<const Mesh> Cone();
  // A primitive by its name ("box", "plane", "cylinder", "sphere", "capsule", "cone",
  // any case), or nullptr. A name may choose the detail, and the mesh is shared per name:
  // "cylinder:N" and "cone:N" with N segments (3..64; "cylinder:3" is a wedge),
  // "sphere:N:R" with R rings (2..32), "capsule:N:R" with R rings per half (1..16).
  static std::shared_ptr<const Mesh> Primitive(std::string_view name);

  // ---- generators with a chosen detail -------------------------------------------------
  static Mesh MakeBox();
  static Mesh MakePlane();
  static Mesh MakeCylinder(int segments);           // segments >= 3
  static Mesh MakeSphere(int segments, int rings);  // segments >= 3, rings >= 2
  static Mesh MakeCapsule(int segments, int rings); // rings per half sphere, >= 1
  static Mesh MakeCone(int segments);               // segments >= 3
};

}  // namespace sf
