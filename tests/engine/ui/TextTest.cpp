#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>

#include "tests/support/UiFixture.h"
#include "engine/ui/Text.h"

namespace sf::test {
namespace {

using TextTest = UiTest;

TEST_F(TextTest, FontIsFoundAndLongTextWrapsWithinItsWidth) {
  EXPECT_TRUE(ui->hasTrueTypeFont()) << "fonts-dejavu-core is part of the set-up";
  Canvas* canvas = MakeCanvas("canvas");
  auto* text = Element<Text>("label", canvas, 0, 0, 200, 200);
  text->fontSize = 20;
  text->text = "Customers wait at the cashier for their change";
  ui->Layout();
  auto lines = ui->LayoutText(*text);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const auto& l : lines) {
    EXPECT_LE(l.width, 200.0f + 0.5f);
    EXPECT_NE(l.text.front(), ' ');
    joined += (joined.empty() ? "" : " ") + l.text;
  }
  EXPECT_EQ(joined, text->text);  // nothing lost at the breaks

  text->isWrap = false;
  EXPECT_EQ(ui->LayoutText(*text).size(), 1u);
  text->text = "one\ntwo\n\nfour";
  EXPECT_EQ(ui->LayoutText(*text).size(), 4u);
  text->text.clear();
  EXPECT_TRUE(ui->LayoutText(*text).empty());
}

TEST_F(TextTest, AlignmentPlacesLinesInsideTheRectangle) {
  Canvas* canvas = MakeCanvas("canvas");
  auto* text = Element<Text>("label", canvas, 100, 100, 400, 200);  // pixels 100..500 x 500..700
  text->fontSize = 20;
  text->text = "Hi";
  ui->Layout();
  struct { TextAnchor anchor; float left, top; } cases[] = {
      {TextAnchor::UpperLeft, 100, 500},
      {TextAnchor::MiddleCenter, -1, 590},   // -1: centred, checked below
      {TextAnchor::LowerRight, -2, 680},     // -2: flush right
  };
  for (const auto& c : cases) {
    text->alignment = c.anchor;
    auto lines = ui->LayoutText(*text);
    ASSERT_EQ(lines.size(), 1u);
    const TextLine& l = lines[0];
    EXPECT_NEAR(l.position.y, c.top, 1e-3f);
    if (c.left == -1) EXPECT_NEAR(l.position.x + l.width * 0.5f, 300.0f, 1e-3f);
    else if (c.left == -2) EXPECT_NEAR(l.position.x + l.width, 500.0f, 1e-3f);
    else EXPECT_NEAR(l.position.x, c.left, 1e-3f);
  }
}

// A label with a rim (a price that may be held off its pad onto a pale floor) draws its
// glyphs in the rim's colour around the text and under it; without one, the text alone.
TEST_F(TextTest, AnOutlinedLabelDrawsItsRimUnderTheText) {
  Canvas* canvas = MakeCanvas("canvas");
  auto* text = Element<Text>("price", canvas, 100, 100, 200, 60);
  text->fontSize = 24;
  text->text = "25";
  text->color = {1, 1, 1, 1};
  const ImU32 white = IM_COL32(255, 255, 255, 255), rim = IM_COL32(0, 0, 0, 255);
  auto drawn = [this] {  // the colours of the vertices drawn, in order
    std::vector<ImU32> colours;
    ImDrawData* data = ui->BuildFrame(1.0f / 60);
    for (int l = 0; l < data->CmdListsCount; ++l)
      for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) colours.push_back(v.col);
    return colours;
  };
  const std::vector<ImU32> plain = drawn();
  const auto count = [](const std::vector<ImU32>& c, ImU32 col) { return std::count(c.begin(), c.end(), col); };
  ASSERT_GT(count(plain, white), 0);
  EXPECT_EQ(count(plain, rim), 0);

  text->outlineColor = {0, 0, 0, 1};
  const std::vector<ImU32> outlined = drawn();
  EXPECT_EQ(count(outlined, white), count(plain, white));
  EXPECT_EQ(count(outlined, rim), 4 * count(plain, white));  // once towards each corner
  const auto lastRim = std::find(outlined.rbegin(), outlined.rend(), rim).base();
  const auto firstText = std::find(outlined.begin(), outlined.end(), white);
  EXPECT_LE(lastRim - outlined.begin(), firstText - outlined.begin());  // under the text
}

}  // namespace
}  // namespace sf::test
