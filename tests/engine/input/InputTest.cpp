#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace sf::test {
namespace {

TEST(VirtualJoystick, AxesFollowThePointerWithDeadZoneAndRim) {
  struct { glm::vec2 drag; glm::vec2 axes; } cases[] = {
      {{0, 0}, {0, 0}},
      {{7, 0}, {0, 0}},                     // inside the dead zone (10 % of 80)
      {{44, 0}, {0.5f, 0}},                 // halfway between dead zone and rim
      {{80, 0}, {1, 0}},                    // the rim
      {{400, 0}, {1, 0}},                   // beyond the rim stays at one
      {{0, -80}, {0, 1}},                   // up the screen is +y
      {{-300, 300}, {-0.70711f, -0.70711f}},// diagonals keep length one
  };
  for (const auto& c : cases) {
    VirtualJoystick stick;
    stick.radius = 80;
    stick.deadZone = 0.1f;
    stick.PointerDown(3, {500, 500});
    stick.PointerMove(3, glm::vec2{500, 500} + c.drag);
    EXPECT_NEAR(stick.axes().x, c.axes.x, 1e-4f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(stick.axes().y, c.axes.y, 1e-4f) << c.drag.x << "," << c.drag.y;
    EXPECT_LE(glm::distance(stick.knob(), stick.center()), 80.0f + 1e-3f);
  }
}

TEST(VirtualJoystick, FollowsOnlyThePointerThatOpenedIt) {
  VirtualJoystick stick;
  EXPECT_FALSE(stick.isVisible());
  stick.PointerDown(1, {100, 100});
  stick.PointerDown(2, {900, 900});  // a second finger does not move it
  stick.PointerMove(2, {900, 100});
  EXPECT_EQ(stick.center(), glm::vec2(100, 100));
  EXPECT_EQ(stick.axes(), glm::vec2(0.0f));
  stick.PointerMove(1, {180, 100});
  EXPECT_NEAR(stick.axes().x, 1.0f, 1e-5f);
  stick.PointerUp(2);
  EXPECT_TRUE(stick.isVisible());
  stick.PointerUp(1);
  EXPECT_FALSE(stick.isVisible());
  EXPECT_EQ(stick.axes(), glm::vec2(0.0f));
}

TEST(Input, KeyboardGamepadAndJoystickShareTwoAxesNeverLongerThanOne) {
  Input input;
  input.KeyDown(Key::W);
  input.KeyDown(Key::D);
  EXPECT_NEAR(glm::length(input.axes()), 1.0f, 1e-5f);  // diagonal not faster
  EXPECT_NEAR(input.axes().x, input.axes().y, 1e-5f);
  input.KeyDown(Key::Up);  // W and Up together are still one step up
  EXPECT_NEAR(input.keyboardAxes().y, 0.70711f, 1e-4f);
  input.KeyDown(Key::A);   // left and right cancel
  EXPECT_NEAR(input.keyboardAxes().x, 0.0f, 1e-5f);
  input.ReleaseAll();
  EXPECT_EQ(input.axes(), glm::vec2(0.0f));

  input.GamepadStick({0.15f, 0.0f});  // resting stick drift
  EXPECT_EQ(input.axes(), glm::vec2(0.0f));
  input.GamepadStick({0.0f, -1.0f});
  EXPECT_NEAR(input.axes().y, -1.0f, 1e-5f);
  input.KeyDown(Key::S);  // both push down: still one
  EXPECT_NEAR(glm::length(input.axes()), 1.0f, 1e-5f);
  input.ReleaseAll();

  input.PointerDown(0, {300, 300});  // no UI: the joystick takes it
  input.PointerMove(0, {220, 300});
  EXPECT_NEAR(input.axes().x, -1.0f, 1e-5f);
}

TEST(Input, BackActionFiresOncePerPress) {
  Input input;
  input.BeginFrame();
  input.KeyDown(Key::Escape);
  EXPECT_TRUE(input.isBackPressed());
  input.BeginFrame();
  input.KeyDown(Key::Escape);  // still held: no second press
  EXPECT_FALSE(input.isBackPressed());
  input.KeyUp(Key::Escape);
  input.BeginFrame();
  input.GamepadButtonDown(GamepadButton::A);
  EXPECT_FALSE(input.isBackPressed());
  input.GamepadButtonDown(GamepadButton::B);
  EXPECT_TRUE(input.isBackPressed());
}

TEST(Input, KeyDownIsTrueOnlyInTheFrameOfThePress) {
  Input input;
  input.BeginFrame();
  input.KeyDown(Key::S);
  EXPECT_TRUE(input.IsKeyDown(Key::S));
  EXPECT_FALSE(input.IsKeyDown(Key::A));
  input.BeginFrame();
  input.KeyDown(Key::S);  // the key repeats while held
  EXPECT_FALSE(input.IsKeyDown(Key::S));
  EXPECT_TRUE(input.IsKeyHeld(Key::S));
  input.KeyUp(Key::S);
  input.BeginFrame();
  input.KeyDown(Key::S);
  EXPECT_TRUE(input.IsKeyDown(Key::S));
}

}  // namespace
}  // namespace sf::test
