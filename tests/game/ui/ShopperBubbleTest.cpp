#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldAnchor.h"
#include "game/ui/UIShopingTask.h"
#include "tests/support/UiFixture.h"

namespace sf::test {
namespace {

// Shoppers' bubbles over a floor seen from straight above, 100 pixels a world unit.
class ShopperBubbleTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* cam = GameObject::Create("cam");
    cam->transform()->SetPosition({0, 10, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    cam->AddComponent<Camera>()->orthographicSize = 4;
  }
  void RunFor(double seconds) { RunUntil(Time::time + seconds); }
  struct Bubble {
    UIShopingTask* task;
    WorldAnchor* anchor;
    float alpha() const { return task->gameObject()->GetComponent<CanvasGroup>()->alpha; }
  };
  // A bubble as the shopper templates have it: a canvas, a 120 x 60 panel over a point.
  Bubble MakeBubble(const char* name, glm::vec3 at) {
    Canvas* canvas = MakeCanvas(name);
    Image* panel = Element(name, canvas, 0, 0, 120, 60);
    panel->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    auto* anchor = panel->gameObject()->AddComponent<WorldAnchor>();
    anchor->worldPoint = at;
    Element<Text>("count", panel, 0, 0, 120, 60)->text = "0/1";
    return {canvas->gameObject()->AddComponent<UIShopingTask>(), anchor};
  }
};

TEST_F(ShopperBubbleTest, ABubbleOverlappingOneNearerTheCameraFadesUntilThereIsRoomWithAMargin) {
  Bubble back = MakeBubble("back", {0, 0, 0});          // at (500, 400)
  Bubble front = MakeBubble("front", {0.5f, 0, -0.3f});  // at (550, 430): lower, nearer
  Bubble apart = MakeBubble("apart", {-3, 0, 0});        // at (200, 400)
  Frames(2);
  EXPECT_TRUE(back.task->isCrowdedOut());
  EXPECT_GT(back.alpha(), 0.0f);  // fading, not gone at once
  EXPECT_LT(back.alpha(), 1.0f);
  EXPECT_FALSE(front.task->isCrowdedOut());
  EXPECT_FALSE(apart.task->isCrowdedOut());
  RunFor(0.3);
  EXPECT_EQ(back.alpha(), 0.0f);
  EXPECT_EQ(front.alpha(), 1.0f);

  back.anchor->worldPoint = {0.5f, 0, 0.35f};  // 5 pixels clear of the front one: not enough
  Frames(2);
  EXPECT_TRUE(back.task->isCrowdedOut());
  back.anchor->worldPoint = {0.5f, 0, 1.0f};  // walks on: 130 pixels above the front one
  RunFor(0.3);
  EXPECT_FALSE(back.task->isCrowdedOut());
  EXPECT_EQ(back.alpha(), 1.0f);
  back.anchor->worldPoint = {0.5f, 0, 0.35f};  // a shown bubble keeps its place until it touches
  Frames(2);
  EXPECT_FALSE(back.task->isCrowdedOut());

  back.anchor->worldPoint = {0.6f, 0, -0.5f};  // now it is the nearer one
  Frames(2);
  EXPECT_FALSE(back.task->isCrowdedOut());
  EXPECT_TRUE(front.task->isCrowdedOut());

  back.task->gameObject()->SetActive(false);  // it leaves the store
  RunFor(0.3);
  EXPECT_FALSE(front.task->isCrowdedOut());
  EXPECT_EQ(front.alpha(), 1.0f);
}

}  // namespace
}  // namespace sf::test
