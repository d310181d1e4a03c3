#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/IconBaker.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

class IconBakerTest : public EngineTest {
protected:
  GameObject* AddBox(GameObject* parent, glm::vec3 position, glm::vec3 scale, glm::vec4 color) {
    GameObject* box = GameObject::Create("Box", parent);
    box->transform()->SetLocalPosition(position);
    box->transform()->SetLocalScale(scale);
    auto* r = box->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Box();
    r->color = color;
    return box;
  }
  // Columns of the picture the red box covers.
  static int WidthUsed(const ImageFile& picture) {
    int lo = picture.width, hi = -1;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        glm::u8vec4 p = picture.At(x, y);
        if (p.w > 128 && p.x > 2 * p.y) lo = std::min(lo, x), hi = std::max(hi, x);
      }
    return hi - lo + 1;
  }
};

// A machine on a wide floor pad: left out, the pad no longer shrinks the machine to fit.
TEST_F(IconBakerTest, GroundMarksAreLeftOutAndTheRestFillsThePicture) {
  GameObject* root = GameObject::Create("Machine");
  AddBox(root, {0, 0.5f, 0}, {2, 1, 1}, {0.8f, 0.1f, 0.1f, 1});
  AddBox(root, {3, 0.01f, 0}, {1, 0.02f, 1}, {0.9f, 0.9f, 0.7f, 1});  // a pad off to the side
  const IconView plain{30, 0, 0.0f};
  IconView withoutMarks = plain;
  withoutMarks.groundMarks = 0.03f;
  ImageFile all = BakeIcon(*root, 64, plain);
  ImageFile machine = BakeIcon(*root, 64, withoutMarks);
  ASSERT_FALSE(all.empty());
  ASSERT_FALSE(machine.empty());
  EXPECT_EQ(WidthUsed(machine), 64);  // the box alone spans the side
  EXPECT_LT(WidthUsed(all), 40);      // beside the pad it is drawn smaller
  // Nothing but marks: nothing to draw.
  GameObject* flat = GameObject::Create("Pad");
  AddBox(flat, {0, 0.01f, 0}, {1, 0.02f, 1}, {1, 1, 1, 1});
  EXPECT_TRUE(BakeIcon(*flat, 64, withoutMarks).empty());
}

}  // namespace
}  // namespace sf::test
