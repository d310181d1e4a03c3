/*
 * Checks how a RectTransform's anchors, pivot, position and size become a rectangle in screen
 * pixels, and how a canvas picks its scale factor. The placement tests set fields, run
 * ui->Layout() and then read screenRect(), which is up to date only after that call. Offsets and
 * scale factors are read directly, with no layout.
 */
#include <gtest/gtest.h>

#include "tests/support/UiFixture.h"

namespace sf::test {
namespace {

using RectTransformTest = UiTest;

struct LayoutCase {
  const char* what;
  // These are in canvas units with y up, while the expected values have y down. Where the anchors
  // differ, size is added to the span between them: 1000 - 40 = 960 wide for the inset case.
  glm::vec2 anchorMin, anchorMax, pivot, position, size;
  glm::vec2 expectMin, expectMax;  // screen pixels, y down, on a 1000 x 800 canvas
};

TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheRectangle) {
  const LayoutCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {450, 375}, {550, 425}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 730}, {110, 780}},
      {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {890, 10}, {990, 60}},
      {"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, {20, 10}, {980, 790}},
      {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}, {0, 0}, {1000, 60}},
  };
  Canvas* canvas = MakeCanvas("canvas");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rectangles pile up as siblings on one canvas, which does no harm because each is placed
    // from its parent alone.
    GameObject* g = GameObject::Create(c.what, canvas->gameObject());
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.size;
    ui->Layout();
    EXPECT_NEAR(rt->screenRect().min.x, c.expectMin.x, 1e-3f);
    EXPECT_NEAR(rt->screenRect().min.y, c.expectMin.y, 1e-3f);
    EXPECT_NEAR(rt->screenRect().max.x, c.expectMax.x, 1e-3f);
    EXPECT_NEAR(rt->screenRect().max.y, c.expectMax.y, 1e-3f);
  }
}

TEST_F(RectTransformTest, ChildrenNestInsideTheirParentAndItsScale) {
  Canvas* canvas = MakeCanvas("canvas");
  Image* panel = Element("panel", canvas, 100, 100, 400, 200);  // pixels 100..500 x 500..700
  panel->transform()->SetLocalScale({0.5f, 0.5f, 1});  // around its bottom-left pivot
  auto* childRt = Element("child", panel, 20, 20, 100, 100)->GetComponent<RectTransform>();
  ui->Layout();
  // 400 x 200 halved is 200 x 100, and the bottom-left corner at pixel (100, 700) stays put.
  const ScreenRect& p = panel->GetComponent<RectTransform>()->screenRect();
  EXPECT_EQ(p.min, glm::vec2(100, 600));
  EXPECT_EQ(p.max, glm::vec2(300, 700));
  // The offset of 20 becomes 10 and the size 50, so x is 100 + 10 and the bottom edge is 700 - 10
  // = 690.
  EXPECT_EQ(childRt->screenRect().min, glm::vec2(110, 640));  // offsets scale with the parent
  EXPECT_EQ(childRt->screenRect().max, glm::vec2(160, 690));
}

TEST_F(RectTransformTest, OffsetsAndCanvasScaling) {
  GameObject* g = GameObject::Create("x");
  auto* rt = g->AddComponent<RectTransform>();
  // Off centre, so the offsets must take the pivot into account: the minimum corner lies 25 units
  // to the left of it and 25 below.
  rt->pivot = {0.25f, 0.5f};
  rt->SetOffsets({10, 20}, {110, 70});
  EXPECT_EQ(rt->sizeDelta, glm::vec2(100, 50));
  EXPECT_EQ(rt->offsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(rt->offsetMax(), glm::vec2(110, 70));

  Canvas* canvas = MakeCanvas("canvas");
  canvas->referenceResolution = {500, 400};
  // Match 0 uses the width ratio and 1 the height ratio. For the last case the ratios are 4 and 1,
  // and the middle in log space is sqrt(4 * 1) = 2, where a plain average would give 2.5.
  struct { float match; glm::vec2 screen; float scale; } cases[] = {
      {0.0f, {1000, 800}, 2.0f}, {1.0f, {1000, 400}, 1.0f}, {0.0f, {1000, 400}, 2.0f},
      {0.5f, {2000, 400}, 2.0f},  // halfway between x4 and x1 in log space
  };
  for (const auto& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(c.screen, 1.0f), c.scale, 1e-4f);
  }
  canvas->referenceResolution = {0, 0};
  EXPECT_EQ(canvas->ScaleFactor({1000, 800}, 2.0f), 2.0f);  // plain canvases follow the DPI
}

}  // namespace
}  // namespace sf::test
