// The home screen keeps to bands along the top and bottom edges, and the map camera
// frames the player in what they leave free, in both window shapes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CameraFollow.h"
#include "game/floor/GamePlayController.h"
#include "game/ui/UIHome.h"
#include "tests/support/ScreensFixture.h"

namespace sf::test {
namespace {

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
std::string Show(const ScreenRect& r) {
  return "(" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + ")-(" +
         std::to_string(int(r.max.x)) + "," + std::to_string(int(r.max.y)) + ")";
}

class HomeLayoutTest : public ScreensTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(HomeLayoutTest, NoButtonCoversTheAreaTheCameraKeepsThePlayerIn) {
  const glm::ivec2 window = GetParam();
  SetScreen(window.x, window.y);
  // Mart 1's camera rig, following a player at the origin.
  Transform* player = GameObject::Create("Player")->transform();
  GameObject* rig = GameObject::Create("Camera");
  rig->transform()->SetEulerAngles({52, 0, 0});
  const glm::vec3 offset = -22.8f * rig->transform()->forward();  // about (0, 18, -14), on the view axis
  rig->transform()->SetPosition(offset);
  Camera* camera = rig->AddComponent<Camera>();
  camera->orthographicSize = 9;
  auto* follow = rig->AddComponent<CameraFollow>();
  follow->cam = camera;
  follow->transTarget = player;
  follow->distance = offset;
  follow->normalSize = 9;
  follow->speedFollowCamera = 0;  // sits at its goal, as on the marts
  GameObject::Create("Map")->AddComponent<GamePlayController>()->cameraFollow = follow;
  GameObject* made = Instantiate(Resources::Load("UI/UIHome"));
  ASSERT_NE(made, nullptr);
  UIHome* home = made->GetComponent<UIHome>();
  Frames(3);

  // Every element, shown or hidden, lies in a band along the top or the bottom.
  const glm::vec4 insets = home->ScreenInsets();
  EXPECT_EQ(follow->screenInsets, insets);
  const ScreenRect free = follow->FreeArea();
  EXPECT_GT(insets.y, 0.0f);
  EXPECT_GT(insets.w, 0.0f);  // the banner strip at least
  EXPECT_GE(free.size().y, 0.65f * static_cast<float>(window.y)) << Show(free);
  EXPECT_EQ(free.size().x, static_cast<float>(window.x));

  // The player stands in the free area's middle, a body's size round it clear.
  const glm::vec3 at = camera->WorldToScreenPoint(player->position());
  EXPECT_NEAR(at.x, free.center().x, 1.0f);
  EXPECT_NEAR(at.y, free.center().y, 1.0f);
  const float perUnit = static_cast<float>(window.y) / (2.0f * camera->halfExtents().y);  // px per world unit
  const ScreenRect body{{at.x - 1.5f * perUnit, at.y - 2.5f * perUnit}, {at.x + 1.5f * perUnit, at.y + 1.0f * perUnit}};
  std::vector<std::string> covering;
  Transform* root = home->transform();
  for (size_t i = 0; i < root->childCount(); ++i) {
    GameObject* element = root->GetChild(i)->gameObject();
    element->SetActive(true);  // every button the screen can show
  }
  Frames();
  for (size_t i = 0; i < root->childCount(); ++i) {
    auto* element = root->GetChild(i)->GetComponent<RectTransform>();
    const ScreenRect r = element->screenRect();
    if (Overlap(r, free)) covering.push_back(element->gameObject()->name + " " + Show(r) + " over the free area");
    if (Overlap(r, body)) covering.push_back(element->gameObject()->name + " " + Show(r) + " over the player");
  }
  EXPECT_TRUE(covering.empty()) << ::testing::PrintToString(covering);
}

INSTANTIATE_TEST_SUITE_P(BothWindowShapes, HomeLayoutTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace sf::test
