#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace sf::test {
namespace {

class CameraTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::width = 800;
    Screen::height = 400;
  }
  // A camera high above the origin looking straight down, +x right and +z up the screen.
  Camera* TopDown(float size) {
    GameObject* g = GameObject::Create("cam");
    g->transform()->SetPosition({0, 50, 0});
    g->transform()->SetEulerAngles({90, 0, 0});
    auto* c = g->AddComponent<Camera>();
    c->orthographicSize = size;
    return c;
  }
};

TEST_F(CameraTest, WorldPointsLandWhereTheOrthographicSizeSays) {
  Camera* cam = TopDown(5.0f);
  struct { glm::vec3 world; glm::vec2 screen; } cases[] = {
      {{0, 0, 0}, {400, 200}},   // centre
      {{0, 0, 5}, {400, 0}},     // size above the centre: the top edge
      {{0, 0, -5}, {400, 400}},  // the bottom edge
      {{10, 0, 0}, {800, 200}},  // half width = size x aspect (2)
      {{-5, 0, 0}, {200, 200}},
      {{0, 7, 0}, {400, 200}},   // height does not move a point under an orthographic camera
  };
  for (const auto& c : cases) {
    glm::vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
  }
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).z, 50.0f, 1e-3f);
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreenFromATiltedCamera) {
  GameObject* g = GameObject::Create("cam");
  g->transform()->SetPosition({-10, 15, -10});
  g->transform()->LookAt({0, 0, 0});
  auto* cam = g->AddComponent<Camera>();
  for (glm::vec3 p : {glm::vec3{0, 0, 0}, glm::vec3{3, 1, -2}, glm::vec3{-4, 0.5f, 6}}) {
    glm::vec3 s = cam->WorldToScreenPoint(p);
    glm::vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
    auto onFloor = cam->ScreenToPlane({s.x, s.y}, p.y);
    ASSERT_TRUE(onFloor.has_value());
    EXPECT_NEAR(glm::distance(*onFloor, p), 0.0f, 1e-3f);
  }
}

TEST_F(CameraTest, HorizontalCameraNeverMeetsTheFloorAndMainIsLowestDepth) {
  GameObject* g = GameObject::Create("side");
  auto* side = g->AddComponent<Camera>();  // looks along +z, parallel to the floor
  EXPECT_FALSE(side->ScreenToPlane({400, 200}).has_value());

  Camera* top = TopDown(5.0f);
  top->depth = -1.0f;
  EXPECT_EQ(Camera::main(), top);
  top->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), side);

  // The main camera is asked for often and remembered; it still follows a camera made
  // or switched back on, a depth changed on its own, and a camera destroyed.
  Camera* low = TopDown(5.0f);
  low->depth = -5.0f;
  EXPECT_EQ(Camera::main(), low);
  low->depth = 5.0f;
  EXPECT_EQ(Camera::main(), side);
  top->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), top);
  Destroy(top->gameObject());
  engine.Frame(engine.frameSeconds);
  EXPECT_EQ(Camera::main(), side);
}

}  // namespace
}  // namespace sf::test

namespace sf::test {
namespace {

// A portrait window sees as wide as a square one: the view grows taller, not thinner,
// and screen points still map back to the world points drawn there.
TEST_F(CameraTest, APortraitWindowKeepsTheWidthOfTheMinimumAspect) {
  Camera* cam = TopDown(5.0f);
  Screen::width = 400;
  Screen::height = 800;
  EXPECT_EQ(cam->halfExtents(), glm::vec2(5.0f, 10.0f));
  glm::vec3 edge = cam->WorldToScreenPoint({5, 0, 0});
  EXPECT_NEAR(edge.x, 400.0f, 1e-3f);  // the square's half width reaches the right edge
  glm::vec3 back = cam->ScreenToWorldPoint({edge.x, edge.y, 50.0f});
  EXPECT_NEAR(back.x, 5.0f, 1e-3f);
  EXPECT_NEAR(back.z, 0.0f, 1e-3f);
  cam->minAspect = 0.0f;  // off: the height stays, the sides are cut
  EXPECT_EQ(cam->halfExtents(), glm::vec2(2.5f, 5.0f));
  cam->minAspect = 1.0f;
  Screen::width = 800;
  Screen::height = 400;  // a wide window is never changed
  EXPECT_EQ(cam->halfExtents(), glm::vec2(10.0f, 5.0f));
}

}  // namespace
}  // namespace sf::test
