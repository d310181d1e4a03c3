// The home screen keeps to bands along the top and bottom edges, and the map camera
// frames the player in what they leave free, in both window shapes.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldAnchor.h"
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

// A label over the store (a van's "4/4", a machine's needs, a price) that the camera
// brings under the home screen's counters, buttons or the banner is shown beside them.
TEST_P(HomeLayoutTest, NoWorldLabelHidesUnderTheHomeScreenOrTheBanner) {
  const glm::ivec2 window = GetParam();
  SetScreen(window.x, window.y);
  GameObject* rig = GameObject::Create("Camera");
  rig->transform()->SetEulerAngles({52, 0, 0});
  rig->transform()->SetPosition(-22.8f * rig->transform()->forward());
  Camera* camera = rig->AddComponent<Camera>();
  camera->orthographicSize = 9;
  GameObject* made = Instantiate(Resources::Load("UI/UIHome"));
  ASSERT_NE(made, nullptr);
  GameObject* banner = Instantiate(Resources::Load("UI/ad_banner"));
  ASSERT_NE(banner, nullptr);
  Transform* root = made->transform();
  for (size_t i = 0; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetActive(true);
  // The van's panel: a world label 96 x 30 standing on its point.
  GameObject* panel = GameObject::Create("Panel");
  panel->AddComponent<Canvas>()->sortingOrder = 1;
  GameObject* content = GameObject::Create("Content");
  content->transform()->SetParent(panel->transform(), false);
  auto* rt = content->AddComponent<RectTransform>();
  rt->sizeDelta = {96, 30};
  rt->pivot = {0.5f, 0.0f};
  auto* anchor = content->AddComponent<WorldAnchor>();
  content->AddComponent<Image>();
  Frames();

  std::vector<ScreenRect> covers;
  for (size_t i = 0; i < root->childCount(); ++i)
    if (const Image* shown = root->GetChild(i)->GetComponent<Image>()) covers.push_back(shown->GetComponent<RectTransform>()->screenRect());
  const Image* strip = banner->GetComponentInChildren<Image>();
  ASSERT_NE(strip, nullptr);
  covers.push_back(strip->GetComponent<RectTransform>()->screenRect());
  ASSERT_GE(covers.size(), 10u);
  const ScreenRect screen{{0, 0}, {float(window.x), float(window.y)}};
  for (const ScreenRect& cover : covers) {
    SCOPED_TRACE("label over " + Show(cover));
    // The label's point where its middle falls on the element's middle.
    const std::optional<glm::vec3> point = camera->ScreenToPlane(cover.center() + glm::vec2(0, 15));
    ASSERT_TRUE(point);
    anchor->worldPoint = *point;
    ui->Layout();
    const ScreenRect label = rt->screenRect();
    for (const ScreenRect& other : covers) EXPECT_FALSE(Overlap(label, other)) << Show(label) << " under " << Show(other);
    EXPECT_TRUE(label.min.x >= 0 && label.min.y >= 0 && label.max.x <= screen.max.x && label.max.y <= screen.max.y)
        << Show(label);
  }
}

INSTANTIATE_TEST_SUITE_P(BothWindowShapes, HomeLayoutTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace sf::test
