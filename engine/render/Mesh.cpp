/*
 * Builds the primitive shapes in code, centred on the origin: one unit across and high, except the
 * capsule, which is two high, and the plane, which is flat. The makers emit vertices with outward
 * normals and leave the winding to Outward, their last step. The shape getters keep one shared
 * mesh each, and Primitive picks from them by name or hands names with a colon to
 * DetailedPrimitive, which caches by name.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include <glm/gtc/constants.hpp>

namespace sf {
namespace {

// The corners must go round the quad in order, as it is split along a-c. It shares no vertices
// with other quads, so edges between faces stay hard.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  for (const glm::vec3& p : {a, b, c, d}) m.vertices.push_back({p, n});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A flat disc at height y facing up (+1) or down (-1).
void AddDisc(Mesh& m, int segments, float y, float radius, float facing) {
  auto centre = static_cast<uint32_t>(m.vertices.size());
  glm::vec3 n{0.0f, facing, 0.0f};
  m.vertices.push_back({{0.0f, y, 0.0f}, n});
  // One vertex more than there are segments: the last repeats the first, so p + 1 below exists for
  // the last slice too.
  for (int i = 0; i <= segments; ++i) {
    float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, n});
  }
  for (int i = 0; i < segments; ++i) {
    auto p = centre + 1 + static_cast<uint32_t>(i);
    if (facing > 0) m.indices.insert(m.indices.end(), {centre, p + 1, p});
    else m.indices.insert(m.indices.end(), {centre, p, p + 1});
  }
}

// Rows of rings joined into a band; ring r has segments + 1 vertices (seam repeated).
void JoinRings(Mesh& m, uint32_t first, int rows, int segments) {
  // Expects rows + 1 rings stored one after another from first. With 16 segments the stride is 17,
  // so vertex 0 is joined to vertex 17 in the next ring.
  auto stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
      uint32_t b = a + stride;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

// Turns every triangle so that its winding agrees with its vertex normals (which point
// out of the shape), so the renderer can leave out the faces turned away.
Mesh Outward(Mesh m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A negative dot means the face looks inwards; swapping two corners turns it round. For
    // triangles with no area, as at a sphere's poles, the order does not matter.
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
  return m;
}

// A sphere cut into two halves pushed apart by `stretch` (0 gives a sphere).
Mesh RoundShape(int segments, int ringsPerHalf, float radius, float stretch) {
  Mesh m;
  int rings = ringsPerHalf * 2;
  for (int r = 0; r <= rings; ++r) {
    bool upper = r <= ringsPerHalf;
    // Runs from 0 at the top pole to pi at the bottom, so r == ringsPerHalf is the equator.
    float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    float y = std::cos(polar), ringRadius = std::sin(polar);
    float shift = upper ? stretch : -stretch;
    // The equator ring appears once for each half so the straight part has its own edge.
    int copies = (stretch > 0.0f && r == ringsPerHalf) ? 2 : 1;
    for (int c = 0; c < copies; ++c) {
      // The second equator copy drops to -stretch with the same normals, which makes the wall
      // between the copies straight.
      float s = (copies == 2 && c == 1) ? -stretch : shift;
      for (int i = 0; i <= segments; ++i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        glm::vec3 n{ringRadius * std::cos(a), y, ringRadius * std::sin(a)};
        m.vertices.push_back({n * radius + glm::vec3{0.0f, s, 0.0f}, n});
      }
    }
  }
  // The extra ring adds a row: MakeCapsule(16, 5) joins 12 rings of 17 vertices with 11 rows.
  int rows = rings + ((stretch > 0.0f) ? 1 : 0);
  JoinRings(m, 0, rows, segments);
  return Outward(std::move(m));
}

}  // namespace

// Walks every vertex on each call. An empty mesh gives the origin, as in boundsMax, so its size
// comes out as 0.
glm::vec3 Mesh::boundsMin() const {
  if (vertices.empty()) return glm::vec3{0.0f};
  glm::vec3 lo = vertices[0].position;
  for (const auto& v : vertices) lo = glm::min(lo, v.position);
  return lo;
}

glm::vec3 Mesh::boundsMax() const {
  if (vertices.empty()) return glm::vec3{0.0f};
  glm::vec3 hi = vertices[0].position;
  for (const auto& v : vertices) hi = glm::max(hi, v.position);
  return hi;
}

Mesh Mesh::MakeBox() {
  Mesh m;
  const float h = 0.5f;
  AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
  AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  return Outward(std::move(m));
}

Mesh Mesh::MakePlane() {
  Mesh m;
  AddQuad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  m.isTwoSided = true;
  return Outward(std::move(m));
}

// The caps bring their own rim vertices, because their normals differ from the side's. With 16
// segments that is 34 vertices for the side and 18 for each cap.
Mesh Mesh::MakeCylinder(int segments) {
  segments = std::max(segments, 3);
  Mesh m;
  for (float y : {0.5f, -0.5f})
    for (int i = 0; i <= segments; ++i) {
      float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
      glm::vec3 n{std::cos(a), 0.0f, std::sin(a)};
      m.vertices.push_back({glm::vec3{n.x * 0.5f, y, n.z * 0.5f}, n});
    }
  JoinRings(m, 0, 1, segments);
  AddDisc(m, segments, 0.5f, 0.5f, 1.0f);
  AddDisc(m, segments, -0.5f, 0.5f, -1.0f);
  return Outward(std::move(m));
}

// Here rings counts the whole sphere and is halved, rounding down: 9 gives 4 per half, 8 in all.
Mesh Mesh::MakeSphere(int segments, int rings) {
  return RoundShape(std::max(segments, 3), std::max(rings / 2, 1), 0.5f, 0.0f);
}

// Unlike in MakeSphere, rings counts one half only. Radius and stretch of 0.5 make the shape reach
// from -1 to 1 in y.
Mesh Mesh::MakeCapsule(int segments, int rings) {
  return RoundShape(std::max(segments, 3), std::max(rings, 1), 0.5f, 0.5f);
}

Mesh Mesh::MakeCone(int segments) {
  segments = std::max(segments, 3);
  Mesh m;
  // The side: each slice has its own tip vertex so the normals stay smooth around.
  const float slope = 0.5f;  // radius over height
  for (int i = 0; i <= segments; ++i) {
    float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    // At right angles to the side: tip to rim runs (0.5 cos a, -1, 0.5 sin a), whose dot product
    // with (cos a, 0.5, sin a) is 0.5 - 0.5 = 0.
    glm::vec3 n = glm::normalize(glm::vec3{std::cos(a), slope, std::sin(a)});
    m.vertices.push_back({{0.0f, 0.5f, 0.0f}, n});
    m.vertices.push_back({{0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)}, n});
  }
  for (int i = 0; i < segments; ++i) {
    // Tip and rim vertices alternate, so slice i uses its tip at 2i and the rim vertices at 2i + 1
    // and 2i + 3.
    auto t = static_cast<uint32_t>(i * 2);
    m.indices.insert(m.indices.end(), {t, t + 1, t + 3});
  }
  AddDisc(m, segments, -0.5f, 0.5f, -1.0f);
  return Outward(std::move(m));
}

// Built on the first call and shared from then on; it is const because every holder sees the same
// mesh. The getters below work alike.
std::shared_ptr<const Mesh> Mesh::Box() {
  static auto mesh = std::make_shared<const Mesh>(MakeBox());
  return mesh;
}
std::shared_ptr<const Mesh> Mesh::Plane() {
  static auto mesh = std::make_shared<const Mesh>(MakePlane());
  return mesh;
}
std::shared_ptr<const Mesh> Mesh::Cylinder() {
  static auto mesh = std::make_shared<const Mesh>(MakeCylinder(16));
  return mesh;
}
std::shared_ptr<const Mesh> Mesh::Sphere() {
  static auto mesh = std::make_shared<const Mesh>(MakeSphere(16, 10));
  return mesh;
}
std::shared_ptr<const Mesh> Mesh::Capsule() {
  static auto mesh = std::make_shared<const Mesh>(MakeCapsule(16, 5));
  return mesh;
}
std::shared_ptr<const Mesh> Mesh::Cone() {
  static auto mesh = std::make_shared<const Mesh>(MakeCone(16));
  return mesh;
}

namespace {

// "8" -> 8 within [lo, hi]; anything else -> 0.
int DetailNumber(std::string_view text, int lo, int hi) {
  // At most three digits, so n cannot overflow. 0 can stand for failure because every lo passed in
  // is above 0.
  if (text.empty() || text.size() > 3) return 0;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= lo && n <= hi ? n : 0;
}

// "cylinder:6", "cone:5", "sphere:8:6", "capsule:8:2": a primitive with its own detail,
// made once per name.
std::shared_ptr<const Mesh> DetailedPrimitive(const std::string& key) {
  static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> made;
  if (auto it = made.find(key); it != made.end()) return it->second;
  // For "sphere:8:6" first is 6 and second is 8, giving kind "sphere", a "8" and b "6". The caller
  // has already checked that there is a colon.
  const size_t first = key.find(':');
  const size_t second = key.find(':', first + 1);
  const std::string_view kind = std::string_view(key).substr(0, first);
  const std::string_view a = std::string_view(key).substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  const std::string_view b = second == std::string::npos ? std::string_view{} : std::string_view(key).substr(second + 1);
  const int segments = DetailNumber(a, 3, 64);
  if (segments == 0) return nullptr;
  std::shared_ptr<const Mesh> mesh;
  if (b.empty() && kind == "cylinder") mesh = std::make_shared<const Mesh>(Mesh::MakeCylinder(segments));
  if (b.empty() && kind == "cone") mesh = std::make_shared<const Mesh>(Mesh::MakeCone(segments));
  // Round shapes need both numbers: "sphere:8" leaves rings at 0 and ends in nullptr, as
  // "cylinder:6:2" does for having one too many.
  if (kind == "sphere") {
    const int rings = b.empty() ? 0 : DetailNumber(b, 2, 32);
    if (rings > 0) mesh = std::make_shared<const Mesh>(Mesh::MakeSphere(segments, rings));
  }
  if (kind == "capsule") {
    const int rings = b.empty() ? 0 : DetailNumber(b, 1, 16);
    if (rings > 0) mesh = std::make_shared<const Mesh>(Mesh::MakeCapsule(segments, rings));
  }
  // Failures are not kept, so a bad name is parsed again on each call.
  if (mesh) made.emplace(key, mesh);
  return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Primitive(std::string_view name) {
  std::string key(name);
  // Lower-casing first lets "Sphere:8:6" and "sphere:8:6" share one cached mesh. The lambda takes
  // unsigned char because tolower is undefined for negative char values.
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (key == "box" || key == "cube") return Box();
  if (key == "plane") return Plane();
  if (key == "cylinder") return Cylinder();
  if (key == "sphere") return Sphere();
  if (key == "capsule") return Capsule();
  if (key == "cone") return Cone();
  if (key.find(':') != std::string::npos) return DetailedPrimitive(key);
  return nullptr;
}

}  // namespace sf
