#include <gtest/gtest.h>

#include <vector>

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
  Frames();                         // sorting fields take effect at the next layout
  Click(At(275, 275));
  EXPECT_EQ(clicks.back(), "sibling");
}

// The layout keeps its list of canvases between frames: a canvas made, switched off or
// on, or destroyed after a layout must count at the next one.
TEST_F(HitTestTest, ACanvasMadeSwitchedOrDestroyedAfterALayoutCountsAtTheNext) {
  MakeButton("low", MakeCanvas("low", 0), 0, 0, 200, 200);
  Frames();
  Canvas* high = MakeCanvas("high", 5);
  MakeButton("high", high, 0, 0, 200, 200);
  auto clickAfterFrame = [this] {
    Frames();
    Click(At(100, 100));
    return clicks.back();
  };
  EXPECT_EQ(clickAfterFrame(), "high");
  high->SetEnabled(false);
  EXPECT_EQ(clickAfterFrame(), "low");
  high->SetEnabled(true);
  EXPECT_EQ(clickAfterFrame(), "high");
  high->gameObject()->SetActive(false);
  EXPECT_EQ(clickAfterFrame(), "low");
  high->gameObject()->SetActive(true);
  EXPECT_EQ(clickAfterFrame(), "high");
  Destroy(high->gameObject());
  EXPECT_EQ(clickAfterFrame(), "low");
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
  Frames();  // group settings take effect at the next layout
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
  // An "on" picture made inactive in its template shows, with its caption, once on.
  Image* on = Element("on", background, 0, 0, 100, 100);
  Image* caption = Element("caption", on, 0, 0, 100, 100);
  on->gameObject()->SetActive(false);
  toggle->graphic = on;
  toggle->SetIsOn(true, false);
  EXPECT_TRUE(on->enabled() && on->gameObject()->activeInHierarchy());
  EXPECT_TRUE(caption->gameObject()->activeInHierarchy());
  toggle->SetIsOn(false, false);
  EXPECT_FALSE(on->gameObject()->activeSelf());
}

TEST_F(HitTestTest, PressOnTheUiNeverReachesTheJoystick) {
  Input& input = engine.System<Input>();
  HookConnection capture = input.pointerCapture.Connect([this](int id, glm::vec2 at) { return ui->PointerDown(id, at); });
  HookConnection release = input.pointerRelease.Connect([this](int id, glm::vec2 at) { ui->PointerUp(id, at); });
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
  auto* button = bubble->gameObject()->AddComponent<Button>();  // a panel one can press
  button->AddListener([this] { clicks.push_back("bubble"); });
  ui->Layout();
  EXPECT_NEAR(rt->screenRect().center().x, 700.0f, 1e-2f);
  EXPECT_NEAR(rt->screenRect().max.y, 250.0f, 1e-2f);
  EXPECT_EQ(ui->Raycast({700, 230}), bubble);

  target->transform()->SetPosition({0, 20, 0});  // above the camera
  Frames();
  EXPECT_EQ(ui->Raycast({500, 380}), nullptr);
  EXPECT_EQ(ui->Raycast({700, 230}), nullptr);  // hidden where it stood
}

// A price over a build spot near the screen's edge slides back inside the screen while
// any of the spot shows (holdRadius, here one world unit), and goes off with the spot
// once none of it does. Without a radius the edge cuts the label as before.
TEST_F(HitTestTest, HeldLabelStaysInsideTheScreenWhileItsSpotShows) {
  GameObject* camObject = GameObject::Create("cam");
  camObject->transform()->SetPosition({0, 10, 0});
  camObject->transform()->SetEulerAngles({90, 0, 0});
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 4;  // 1000 x 800: 100 pixels per world unit, +z up the screen
  Canvas* canvas = MakeCanvas("canvas");
  Image* label = Element("price", canvas, 0, 0, 100, 40);
  auto* rt = label->GetComponent<RectTransform>();
  rt->pivot = {0.5f, 0.5f};
  auto* text = Element<Text>("digits", label, 0, 0, 100, 40);
  auto* anchor = label->gameObject()->AddComponent<WorldAnchor>();
  struct Case {
    const char* what;
    glm::ivec2 screen;
    glm::vec3 spot;
    float holdRadius;
    glm::vec2 center;  // where the label ends, pixels
  };
  const Case cases[] = {
      {"well inside: where the spot is", {1000, 800}, {1, 0, 1}, 1, {600, 300}},
      {"half over the left edge", {1000, 800}, {-5.5f, 0, 0}, 1, {50, 400}},
      {"past the right edge, spot still showing", {1000, 800}, {5.3f, 0, 0}, 1, {950, 400}},
      {"over the top edge", {1000, 800}, {0, 0, 4.1f}, 1, {500, 20}},
      {"over the bottom-left corner", {1000, 800}, {-5.5f, 0, -4.1f}, 1, {50, 780}},
      {"spot wholly off the left edge", {1000, 800}, {-6.2f, 0, 0}, 1, {-120, 400}},
      {"no radius: cut by the edge", {1000, 800}, {-5.5f, 0, 0}, 0, {-50, 400}},
      // Upright: the view keeps a square's width, so a world unit is 50 pixels here.
      {"upright, spot showing", {400, 800}, {-4.5f, 0, 0}, 1, {50, 400}},
      {"upright, spot gone", {400, 800}, {-5.2f, 0, 0}, 1, {-60, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::width = c.screen.x;
    Screen::height = c.screen.y;
    anchor->worldPoint = c.spot;
    anchor->holdRadius = c.holdRadius;
    ui->Layout();
    EXPECT_NEAR(rt->screenRect().center().x, c.center.x, 1e-2f);
    EXPECT_NEAR(rt->screenRect().center().y, c.center.y, 1e-2f);
    EXPECT_EQ(text->GetComponent<RectTransform>()->screenRect().min, rt->screenRect().min);  // its text moves with it
  }
  // A label wider than the screen keeps its left end in.
  const ScreenRect held = WorldAnchor::HeldOnScreen({{-300, 10}, {1300, 50}}, {500, 30}, 10, {{0, 0}, {1000, 800}});
  EXPECT_EQ(held.min, glm::vec2(0, 10));
  EXPECT_EQ(held.max, glm::vec2(1600, 50));
}

// A pointer that keeps to the screen's edge sits where the line from the centre to its
// point crosses the rim, inset on every side.
TEST(WorldAnchorEdge, AnOffScreenPointPutsTheElementOnTheRimTowardsIt) {
  struct Case {
    const char* what;
    glm::vec2 point, at;
  };
  const Case cases[] = {
      {"inside: the point itself", {500, 400}, {500, 400}},
      {"inside the rim's margin: held in", {980, 400}, {950, 400}},
      {"far right", {3000, 400}, {950, 400}},
      {"below", {500, 5000}, {500, 750}},
      {"up and left, nearer the top", {-500, -400}, {62.5f, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec2 at = WorldAnchor::AtScreenEdge(c.point, 50, {1000, 800});
    EXPECT_NEAR(at.x, c.at.x, 1e-3f);
    EXPECT_NEAR(at.y, c.at.y, 1e-3f);
  }
}

// A label that would fall under a counter or a button at the screen's edge moves the
// shortest way clear of it (4 pixels apart), never further off the screen than it was.
TEST(WorldAnchorClear, ALabelUnderACoverMovesTheShortestWayOutAndStaysOnScreen) {
  const ScreenRect screen{{0, 0}, {1000, 800}};
  const ScreenRect counter{{12, 12}, {212, 56}}, button{{216, 12}, {416, 56}};
  struct Case {
    const char* what;
    std::vector<ScreenRect> covers;
    ScreenRect label, clear;
  };
  const Case cases[] = {
      {"clear already", {counter}, {{300, 300}, {396, 330}}, {{300, 300}, {396, 330}}},
      {"under the lower half: down", {counter}, {{100, 40}, {196, 70}}, {{100, 60}, {196, 90}}},
      {"under the right end: right", {counter}, {{200, 20}, {296, 50}}, {{216, 20}, {312, 50}}},
      {"a button beside it: down", {counter, button}, {{200, 20}, {296, 50}}, {{200, 60}, {296, 90}}},
      {"a row below the counter: right of it", {counter, {{12, 62}, {128, 94}}, {{134, 62}, {250, 94}}},
       {{150, 20}, {246, 50}}, {{216, 20}, {312, 50}}},
      {"half off the left edge: down, as far off as before", {counter}, {{-40, 20}, {56, 50}}, {{-40, 60}, {56, 90}}},
      {"at the bottom over a full-width strip: up", {{{0, 750}, {1000, 800}}}, {{400, 760}, {496, 790}},
       {{400, 716}, {496, 746}}},
      {"no way out: stays", {{{0, 0}, {1000, 800}}}, {{400, 300}, {496, 330}}, {{400, 300}, {496, 330}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenRect clear = WorldAnchor::ClearOf(c.label, c.covers, screen, 4.0f);
    EXPECT_EQ(clear.min, c.clear.min);
    EXPECT_EQ(clear.max, c.clear.max);
  }
}

// Labels over the world (a price over a prop, a speech bubble) cover the floor the player
// drags the joystick on: a press on one goes through to the joystick, or to a button of
// the screen below it; a button inside a world panel still takes its press.
TEST_F(HitTestTest, WorldLabelsLetThePressThroughUnlessTheyHoldAButton) {
  Input& input = engine.System<Input>();
  HookConnection capture = input.pointerCapture.Connect([this](int id, glm::vec2 at) { return ui->PointerDown(id, at); });
  HookConnection release = input.pointerRelease.Connect([this](int id, glm::vec2 at) { ui->PointerUp(id, at); });
  GameObject* camObject = GameObject::Create("cam");
  camObject->transform()->SetPosition({0, 10, 0});
  camObject->transform()->SetEulerAngles({90, 0, 0});
  camObject->AddComponent<Camera>()->orthographicSize = 4;  // 100 pixels per world unit
  auto worldPanel = [this](const char* name, Canvas* canvas, glm::vec3 at) {
    Image* panel = Element(name, canvas, 0, 0, 100, 60);
    panel->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};  // centred on the point
    auto* anchor = panel->gameObject()->AddComponent<WorldAnchor>();
    anchor->worldPoint = at;
    Element<Text>("text", panel, 0, 0, 100, 60)->raycastTarget = true;
    return panel;
  };
  Canvas* world = MakeCanvas("world", 0);
  Image* label = worldPanel("label", world, {-2, 0, 0});                // at (300, 400)
  Image* pressable = worldPanel("pressable", world, {2, 0, 0});         // at (700, 400)
  pressable->gameObject()->AddComponent<Button>()->AddListener([this] { clicks.push_back("pressable"); });
  Canvas* screens = MakeCanvas("screens", -1);  // drawn below the world's labels
  MakeButton("under", screens, 0, 700, 100, 100);  // the top-left corner
  Image* overButton = worldPanel("overButton", world, {-4.5f, 0, 3.5f});  // at (50, 50): on "under"
  ui->Layout();
  ASSERT_TRUE(label->GetComponent<RectTransform>()->screenRect().Contains({300, 400}));
  ASSERT_TRUE(overButton->GetComponent<RectTransform>()->screenRect().Contains({50, 50}));

  EXPECT_EQ(ui->Raycast({300, 400}), nullptr);
  input.PointerDown(0, {300, 400});  // on the label: the joystick comes up there
  EXPECT_TRUE(input.joystick.isVisible());
  input.PointerMove(0, {400, 400});
  EXPECT_NEAR(input.axes().x, 1.0f, 1e-5f);
  input.PointerUp(0, {400, 400});

  input.PointerDown(0, {700, 400});  // on the panel's button: the UI takes it
  EXPECT_FALSE(input.joystick.isVisible());
  input.PointerUp(0, {700, 400});
  input.PointerDown(0, {50, 50});  // on the label over a screen button: the button gets it
  input.PointerUp(0, {50, 50});
  EXPECT_EQ(clicks, (Clicks{"pressable", "under"}));
}

TEST_F(HitTestTest, PointerEventsShareTheFramesLayoutUntilTheTreeChanges) {
  Canvas* canvas = MakeCanvas("canvas");
  MakeButton("a", canvas, 0, 0, 100, 100);
  Button* b = MakeButton("b", canvas, 200, 0, 100, 100);
  Frames();
  const uint64_t laidOut = ui->layoutCount();
  for (int i = 0; i < 5; ++i) Click(At(50, 50));
  EXPECT_EQ(ui->layoutCount(), laidOut);  // hit tests read the frame's rectangles
  // The root canvas fills the screen without its own fields being rewritten.
  auto* root = canvas->GetComponent<RectTransform>();
  EXPECT_EQ(root->sizeDelta, glm::vec2(100, 100));
  EXPECT_EQ(root->screenRect().max, glm::vec2(1000, 800));

  MakeButton("c", canvas, 400, 0, 100, 100);  // a new element: the layout is stale
  Click(At(450, 50));
  Click(At(450, 50));
  EXPECT_EQ(ui->layoutCount(), laidOut + 1);  // laid out again once, not per event
  Frames();
  EXPECT_EQ(ui->layoutCount(), laidOut + 2);  // and once a frame

  // A moved element shows at the next layout, or at once when the layout is marked.
  b->GetComponent<RectTransform>()->anchoredPosition = {600, 0};
  Click(At(650, 50));
  ui->MarkLayoutDirty();
  Click(At(650, 50));
  Click(At(250, 50));  // where it stood
  EXPECT_EQ(clicks, (Clicks{"a", "a", "a", "a", "a", "c", "c", "b"}));
}

TEST_F(HitTestTest, AHitTestAfterAResizeFindsElementsWhereTheNewScreenHasThem) {
  Canvas* canvas = MakeCanvas("canvas");
  Button* corner = MakeButton("corner", canvas, 0, 0, 100, 100);
  auto* rt = corner->GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};  // the bottom-right corner
  Frames();
  Click({990, 790});
  Screen::width = 1600;
  Screen::height = 900;
  Click({990, 790});   // where the corner was
  Click({1590, 890});  // where it is now
  EXPECT_EQ(clicks, (Clicks{"corner", "corner"}));
  EXPECT_EQ(rt->screenRect().max, glm::vec2(1600, 900));
}

TEST_F(HitTestTest, WithoutACaptureConnectedEveryPointerDrivesTheJoystick) {
  Canvas* canvas = MakeCanvas("canvas");
  MakeButton("button", canvas, 0, 0, 200, 200);
  Input& input = engine.System<Input>();
  input.PointerDown(0, At(100, 100));  // over the button, but no UI was connected
  EXPECT_TRUE(input.joystick.isVisible());
  input.PointerUp(0, At(100, 100));
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace sf::test
