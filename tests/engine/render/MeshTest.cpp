#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace sf::test {
namespace {

struct PrimitiveCase {
  const char* name;
  glm::vec3 size;  // expected extent of the bounds
  bool isClosed;   // every triangle faces away from the centre; open ones show both sides
};

TEST(Mesh, PrimitivesFitTheirUnitSizeAndFaceOutwards) {
  const PrimitiveCase cases[] = {
      {"box", {1, 1, 1}, true},     {"plane", {1, 0, 1}, false}, {"cylinder", {1, 1, 1}, true},
      {"sphere", {1, 1, 1}, true},  {"capsule", {1, 2, 1}, true}, {"cone", {1, 1, 1}, true},
      {"cylinder:6", {1, 1, 0.866f}, true}, {"sphere:8:6", {1, 1, 1}, true}, {"capsule:6:2", {1, 2, 0.866f}, true},
      {"cone:4", {1, 1, 1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = Mesh::Primitive(c.name);
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->triangleCount(), 0u);
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    glm::vec3 extent = mesh->boundsMax() - mesh->boundsMin();
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(extent[a], c.size[a], 1e-3f);
    EXPECT_NEAR(glm::length(mesh->boundsMax() + mesh->boundsMin()), 0.0f, 1e-3f);  // centred
    EXPECT_EQ(mesh->isTwoSided, !c.isClosed);
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
      const MeshVertex* v[3];
      for (int k = 0; k < 3; ++k) {
        ASSERT_LT(mesh->indices[i + k], mesh->vertices.size());
        v[k] = &mesh->vertices[mesh->indices[i + k]];
        ASSERT_NEAR(glm::length(v[k]->normal), 1.0f, 1e-3f);
      }
      // The renderer leaves out faces that wind away from the viewer: a triangle must
      // wind the way its normals point, or a visible face goes missing.
      glm::vec3 face = glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
      if (glm::length(face) > 1e-7f) {
        ASSERT_GT(glm::dot(face, v[0]->normal + v[1]->normal + v[2]->normal), 0.0f)
            << "triangle " << i / 3 << " winds against its normals";
      }
      if (!c.isClosed) continue;
      glm::vec3 centroid = (v[0]->position + v[1]->position + v[2]->position) / 3.0f;
      glm::vec3 normal = v[0]->normal + v[1]->normal + v[2]->normal;
      ASSERT_GT(glm::dot(centroid, normal), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
  }
}

TEST(Mesh, PrimitivesAreSharedAndUnknownNamesAreRefused) {
  EXPECT_EQ(Mesh::Primitive("Box"), Mesh::Box());
  EXPECT_EQ(Mesh::Primitive("CUBE"), Mesh::Box());
  EXPECT_EQ(Mesh::Primitive("teapot"), nullptr);
  EXPECT_EQ(Mesh::Primitive(""), nullptr);
}

TEST(Mesh, NamedDetailIsSharedPerNameAndBoundedNamesOnly) {
  EXPECT_EQ(Mesh::Primitive("sphere:8:6"), Mesh::Primitive("Sphere:8:6"));
  EXPECT_NE(Mesh::Primitive("sphere:8:6"), Mesh::Primitive("sphere:8:4"));
  EXPECT_EQ(Mesh::Primitive("cylinder:6")->triangleCount(), Mesh::MakeCylinder(6).triangleCount());
  // 96 is 8 x 6 cells of two triangles each.
  EXPECT_EQ(Mesh::Primitive("sphere:8:6")->triangleCount(), 96u);
  // Detail out of range in a name gives null, while the Make functions raise a low count.
  for (const char* bad : {"cylinder:2", "cylinder:65", "cylinder:", "cylinder:6:2", "sphere:8", "sphere:8:1",
                          "box:4", "cone:x", "capsule:6:0", "sphere:8:6:2", ":6"})
    EXPECT_EQ(Mesh::Primitive(bad), nullptr) << bad;
}

TEST(Mesh, DetailBelowTheMinimumIsRaisedToIt) {
  EXPECT_EQ(Mesh::MakeCylinder(1).triangleCount(), Mesh::MakeCylinder(3).triangleCount());
  EXPECT_EQ(Mesh::MakeCone(0).triangleCount(), Mesh::MakeCone(3).triangleCount());
  EXPECT_GT(Mesh::MakeSphere(3, 0).triangleCount(), 0u);
}

}  // namespace
}  // namespace sf::test
