#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace sf {
namespace {

glm::vec2 ClampToCircle(glm::vec2 v) {
  float len = glm::length(v);
  return len > 1.0f ? v / len : v;
}

}  // namespace

void Input::BeginFrame() {
  onEvent({InputEvent::Type::BeginFrame});
  isBackDown = false;
  keysDown.clear();
  buttonsDown.clear();
}

void Input::KeyDown(Key key) {
  onEvent({InputEvent::Type::KeyDown, static_cast<int>(key)});
  if (!keys.count(key)) {
    keysDown.insert(key);
    if (key == Key::Escape) isBackDown = true;
  }
  keys.insert(key);
}

void Input::KeyUp(Key key) {
  onEvent({InputEvent::Type::KeyUp, static_cast<int>(key)});
  keys.erase(key);
}

void Input::GamepadButtonDown(GamepadButton button) {
  onEvent({InputEvent::Type::ButtonDown, static_cast<int>(button)});
  if (!buttons.count(button)) {
    buttonsDown.insert(button);
    if (button == GamepadButton::B) isBackDown = true;
  }
  buttons.insert(button);
}

void Input::GamepadButtonUp(GamepadButton button) {
  onEvent({InputEvent::Type::ButtonUp, static_cast<int>(button)});
  buttons.erase(button);
}

void Input::GamepadStick(glm::vec2 value) {
  onEvent({InputEvent::Type::Stick, 0, value});
  stick = glm::clamp(value, glm::vec2{-1.0f}, glm::vec2{1.0f});
}

void Input::PointerDown(int pointerId, glm::vec2 screen) {
  onEvent({InputEvent::Type::PointerDown, pointerId, screen});
  lastPointer = screen;
  if (pointerCapture(pointerId, screen)) {
    capturedPointers.insert(pointerId);
    return;
  }
  joystick.PointerDown(pointerId, screen);
}

void Input::PointerMove(int pointerId, glm::vec2 screen) {
  onEvent({InputEvent::Type::PointerMove, pointerId, screen});
  lastPointer = screen;
  if (capturedPointers.count(pointerId)) return;
  joystick.PointerMove(pointerId, screen);
}

void Input::PointerUp(int pointerId, glm::vec2 screen) {
  onEvent({InputEvent::Type::PointerUp, pointerId, screen});
  lastPointer = screen;
  ++releases;
  if (capturedPointers.erase(pointerId)) {
    pointerRelease(pointerId, screen);
    return;
  }
  joystick.PointerUp(pointerId);
}

void Input::ReleaseAll() {
  onEvent({InputEvent::Type::ReleaseAll});
  keys.clear();
  buttons.clear();
  stick = glm::vec2{0.0f};
  joystick.Release();
  // A lifted-away pointer is not a click: release far outside the screen.
  const std::set<int> taken = std::exchange(capturedPointers, {});
  for (int id : taken) pointerRelease(id, glm::vec2{-1e9f});
}

void Input::ApplicationPause(bool isPaused) {
  onEvent({isPaused ? InputEvent::Type::Pause : InputEvent::Type::Resume});
  if (isPaused) ReleaseAll();  // keys released while away never arrive
  if (Engine::HasCurrent()) Engine::Current().SendApplicationPause(isPaused);
}

void Input::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::BeginFrame: BeginFrame(); break;
    case InputEvent::Type::KeyDown: KeyDown(static_cast<Key>(e.code)); break;
    case InputEvent::Type::KeyUp: KeyUp(static_cast<Key>(e.code)); break;
    case InputEvent::Type::ButtonDown: GamepadButtonDown(static_cast<GamepadButton>(e.code)); break;
    case InputEvent::Type::ButtonUp: GamepadButtonUp(static_cast<GamepadButton>(e.code)); break;
    case InputEvent::Type::Stick: GamepadStick(e.at); break;
    case InputEvent::Type::PointerDown: PointerDown(e.code, e.at); break;
    case InputEvent::Type::PointerMove: PointerMove(e.code, e.at); break;
    case InputEvent::Type::PointerUp: PointerUp(e.code, e.at); break;
    case InputEvent::Type::ReleaseAll: ReleaseAll(); break;
    case InputEvent::Type::Pause: ApplicationPause(true); break;
    case InputEvent::Type::Resume: ApplicationPause(false); break;
    case InputEvent::Type::Count: break;
  }
}

bool Input::Changes(const InputEvent& e) const {
  switch (e.type) {
    case InputEvent::Type::BeginFrame: return isBackDown || !keysDown.empty() || !buttonsDown.empty();
    case InputEvent::Type::KeyDown: return keys.count(static_cast<Key>(e.code)) == 0;
    case InputEvent::Type::KeyUp: return keys.count(static_cast<Key>(e.code)) != 0;
    case InputEvent::Type::ButtonDown: return buttons.count(static_cast<GamepadButton>(e.code)) == 0;
    case InputEvent::Type::ButtonUp: return buttons.count(static_cast<GamepadButton>(e.code)) != 0;
    case InputEvent::Type::Stick: return glm::clamp(e.at, glm::vec2{-1.0f}, glm::vec2{1.0f}) != stick;
    default: return true;  // pointers reach the UI and the joystick; the rest lets go or pauses
  }
}

glm::vec2 Input::keyboardAxes() const {
  glm::vec2 v{0.0f};
  if (IsKeyHeld(Key::D) || IsKeyHeld(Key::Right)) v.x += 1.0f;
  if (IsKeyHeld(Key::A) || IsKeyHeld(Key::Left)) v.x -= 1.0f;
  if (IsKeyHeld(Key::W) || IsKeyHeld(Key::Up)) v.y += 1.0f;
  if (IsKeyHeld(Key::S) || IsKeyHeld(Key::Down)) v.y -= 1.0f;
  return ClampToCircle(v);
}

glm::vec2 Input::gamepadAxes() const {
  float len = glm::length(stick);
  // The 0.99 cap keeps the divisor below above zero. With a zone of 0.2, a stick length of 0.6
  // reads as 0.4 / 0.8 = 0.5, so strength rises from zero without a jump.
  float dz = std::clamp(gamepadDeadZone, 0.0f, 0.99f);
  if (len <= dz) return glm::vec2{0.0f};
  float strength = std::min((len - dz) / (1.0f - dz), 1.0f);
  return stick / len * strength;
}

void Input::Block(bool isOn) {
  if (isOn) ++blockers;
  else if (blockers > 0) --blockers;
}

glm::vec2 Input::axes() const {
  if (isMovementStopped()) return glm::vec2(0.0f);
  return ClampToCircle(keyboardAxes() + gamepadAxes() + joystick.axes());
}

}  // namespace sf
