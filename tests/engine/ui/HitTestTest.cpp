#include <gtest/gtest.h>

#include "tests/support/UiFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldAnchor.h"

namespace sf::test {
namespace {

class HitTestTest : public UiTest {
protected:
  std::vector<std::string> clicks;
  Button* MakeButton(const char* name, Component* parent, float x, float y, float w, float h) {
    Image* image = Element(name, parent, x, y, w, h);
    auto* b = image->gameObject()->AddComponent<Button>();
    b->AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  using Clicks = std::vector<std::string>;
};

// Screen pixels of a point given in canvas units from the bottom-left (screen is 800 high).
glm::vec2 At(float x, float y) { return {x, 800.0f - y}; }

TEST_F(HitTestTest, TopmostButtonTakesTheClickWhereButtonsOverlap) {
  Canvas* low = MakeCanvas("low", 0);
  Canvas* high = MakeCanvas("high", 5);
  MakeButton("under", low, 0, 0, 200, 200);
  MakeButton("sibling", low, 100, 100, 200, 200);  // later sibling: drawn above "under"
  MakeButton("popup", high, 250, 250, 100, 100);   // higher sorting order beats creation
  high->transform()->SetSiblingIndex(0);
  Click(At(50, 50));
  Click(At(150, 150));
  Click(At(275, 275));
  Click(At(320, 320));
  Click(At(600, 600));  // nothing there
  EXPECT_EQ(clicks, (Clicks{"under", "sibling", "popup", "popup"}));

  high->sortingLayerName = "Default";
  low->sortingLayerName = "Popup";  // a higher layer wins over any order
  Click(At(275, 275));
  EXPECT_EQ(clicks.back(), "sibling");
}

TEST_F(HitTestTest, DisabledButtonSwallowsTheClickAndDoesNotRunListeners) {
  Canvas* canvas = MakeCanvas("canvas");
  MakeButton("below", canvas, 0, 0, 200, 200);
  Button* top = MakeButton("top", canvas, 0, 0, 200, 200);
  top->interactable = false;
  EXPECT_TRUE(ui->PointerDown(0, At(100, 100)));  // the UI still owns the pointer
  EXPECT_FALSE(top->isPressed());
  EXPECT_TRUE(ui->PointerUp(0, At(100, 100)));
  EXPECT_TRUE(clicks.empty());

  top->interactable = true;
  top->SetEnabled(false);  // a switched-off button component: its image still blocks
  Click(At(100, 100));
  EXPECT_TRUE(clicks.empty());
  top->gameObject()->SetActive(false);  // a hidden button: the one below gets it
  Click(At(100, 100));
  EXPECT_EQ(clicks, (Clicks{"below"}));
}

TEST_F(HitTestTest, CanvasGroupBlocksOrLetsThroughAndSwitchesInteraction) {
  Canvas* canvas = MakeCanvas("canvas");
  Button* button = MakeButton("button", canvas, 0, 0, 200, 200);
  Canvas* shieldCanvas = MakeCanvas("shield", 10);
  Image* shield = Element("shieldImage", shieldCanvas, 0, 0, 1000, 800);
  shield->color = {0, 0, 0, 0};  // invisible, still in the way
  auto* group = shield->gameObject()->AddComponent<CanvasGroup>();
  Click(At(100, 100));
  EXPECT_TRUE(clicks.empty());

  group->blocksRaycasts = false;
  Click(At(100, 100));
  EXPECT_EQ(clicks, (Clicks{"button"}));

  auto* buttonGroup = canvas->gameObject()->AddComponent<CanvasGroup>();
  buttonGroup->interactable = false;
  EXPECT_FALSE(button->isInteractable());
  Click(At(100, 100));
  EXPECT_EQ(clicks.size(), 1u);
  buttonGroup->interactable = true;
  Click(At(100, 100));
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(HitTestTest, ClickNeedsPressAndReleaseOnTheSameElement) {
  Canvas* canvas = MakeCanvas("canvas");
  MakeButton("a", canvas, 0, 0, 100, 100);
  MakeButton("b", canvas, 200, 0, 100, 100);
  ui->PointerDown(0, At(50, 50));
  ui->PointerUp(0, At(250, 50));  // dragged off onto another button
  ui->PointerDown(1, At(50, 50));
  ui->PointerUp(1, At(500, 500));  // dragged off into nothing
  EXPECT_TRUE(clicks.empty());
  // A label over the button (not a raycast target) passes the press to the button.
  auto* label = Element<Text>("label", canvas->gameObject()->transform()->GetChild(0)->gameObject()->GetComponent<Button>(), 0, 0, 100, 100);
  label->text = "A";
  Click(At(50, 50));
  label->raycastTarget = true;  // a label that is a target still finds its button above it
  Click(At(50, 50));
  EXPECT_EQ(clicks, (Clicks{"a", "a"}));
}

TEST_F(HitTestTest, ListenerThatDestroysItsButtonRunsOnce) {
  Canvas* canvas = MakeCanvas("canvas");
  Button* b = MakeButton("close", canvas, 0, 0, 100, 100);
  b->AddListener([b] { Destroy(b->gameObject()); });
  Click(At(50, 50));
  Frames();
  Click(At(50, 50));
  EXPECT_EQ(clicks, (Clicks{"close"}));
}

TEST_F(HitTestTest, ToggleFlipsAndShowsItsGraphicOnlyWhenOn) {
  Canvas* canvas = MakeCanvas("canvas");
  Image* background = Element("toggle", canvas, 0, 0, 100, 100);
  Image* check = Element("check", background, 10, 10, 80, 80);
  auto* toggle = background->gameObject()->AddComponent<Toggle>();
  toggle->graphic = check;
  std::vector<bool> heard;
  toggle->AddListener([&](bool on) { heard.push_back(on); });
  toggle->SetIsOn(true, false);
  EXPECT_TRUE(check->enabled());
  toggle->SetIsOn(false, false);
  EXPECT_FALSE(check->enabled());
  EXPECT_TRUE(heard.empty());
  Click(At(50, 50));
  Click(At(50, 50));
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  toggle->SetIsOn(false);  // no change, nothing heard
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(HitTestTest, PressOnTheUiNeverReachesTheJoystick) {
  Input input;
  input.ui = ui.get();
  Canvas* canvas = MakeCanvas("canvas");
  MakeButton("button", canvas, 0, 0, 200, 200);
  input.PointerDown(0, At(100, 100));
  input.PointerMove(0, At(100, 400));  // dragging up from the button
  EXPECT_FALSE(input.joystick.isVisible());
  EXPECT_EQ(input.axes(), glm::vec2(0.0f));
  input.PointerUp(0, At(100, 100));
  EXPECT_EQ(clicks, (Clicks{"button"}));

  input.PointerDown(1, At(600, 400));  // outside the UI: the joystick appears there
  EXPECT_TRUE(input.joystick.isVisible());
  EXPECT_EQ(input.joystick.center(), At(600, 400));
  input.PointerMove(1, At(600, 500));
  EXPECT_NEAR(input.axes().y, 1.0f, 1e-5f);
  input.PointerUp(1, At(600, 500));
  EXPECT_FALSE(input.joystick.isVisible());
}

TEST_F(HitTestTest, WorldPanelSitsOverItsPointAndHidesBehindTheCamera) {
  GameObject* camObject = GameObject::Create("cam");
  camObject->transform()->SetPosition({0, 10, 0});
  camObject->transform()->SetEulerAngles({90, 0, 0});
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 4;  // 1000 x 800 screen: 100 pixels per world unit
  GameObject* target = GameObject::Create("machine");
  target->transform()->SetPosition({2, 0, 1});
  Canvas* canvas = MakeCanvas("canvas");
  Image* bubble = Element("bubble", canvas, 0, 0, 60, 40);
  auto* rt = bubble->GetComponent<RectTransform>();
  rt->pivot = {0.5f, 0.0f};  // bottom centre on the point
  auto* anchor = bubble->gameObject()->AddComponent<WorldAnchor>();
  anchor->target = target->transform();
  anchor->worldOffset = {0, 0, 0.5f};
  ui->Layout();
  EXPECT_NEAR(rt->screenRect().center().x, 700.0f, 1e-2f);
  EXPECT_NEAR(rt->screenRect().max.y, 250.0f, 1e-2f);
  EXPECT_EQ(ui->Raycast({700, 230}), bubble);

  target->transform()->SetPosition({0, 20, 0});  // above the camera
  EXPECT_EQ(ui->Raycast({500, 380}), nullptr);
}

}  // namespace
}  // namespace sf::test
