#include "game/ui/UINavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace sf {

REGISTER_COMPONENT(UINavigation, FIELD(items), FIELD(focusFrame), FIELD(focusIndex, Between(0, 1000)));

namespace {
constexpr float kStickStep = 0.5f;  // stick travel that moves the focus once
}  // namespace

void UINavigation::OnEnable() {
  isStickHeld = true;  // a stick already held when the screen opens moves nothing
  focusIndex = 0;
  if (!Focused() || !Focused()->isInteractable()) MoveFocus(1);
  ShowFocus();
}

Selectable* UINavigation::Focused() const {
  if (focusIndex < 0 || size_t(focusIndex) >= items.size()) return nullptr;
  return items[size_t(focusIndex)].Get();
}

void UINavigation::MoveFocus(int step) {
  const int n = int(items.size());
  for (int k = 1; k <= n; ++k) {
    const int i = ((focusIndex + step * k) % n + n) % n;
    Selectable* s = items[size_t(i)].Get();
    if (s && s->isInteractable()) {
      focusIndex = i;
      ShowFocus();
      return;
    }
  }
}

void UINavigation::PressFocused() {
  if (Selectable* s = Focused(); s && s->isInteractable()) s->OnPointerClick();
}

void UINavigation::ShowFocus() {
  RectTransform* frame = focusFrame.Get();
  Selectable* s = Focused();
  if (!frame) return;
  frame->gameObject()->SetActive(s != nullptr);
  if (s && frame->transform()->parent() != s->transform()) frame->transform()->SetParent(s->transform(), false);
}

void UINavigation::Update() {
  const Input& input = Engine::Current().System<Input>();
  // Down and right go forward, up and left back (a row of stars reads either way).
  const glm::vec2 stick = input.gamepadAxes();
  const float along = std::abs(stick.y) >= std::abs(stick.x) ? -stick.y : stick.x;
  const bool isStickNow = std::abs(along) > kStickStep;
  const bool isStickStep = isStickNow && !isStickHeld;
  isStickHeld = isStickNow;
  auto pressed = [&input](Key a, Key b, GamepadButton pad) {
    return input.IsKeyDown(a) || input.IsKeyDown(b) || input.IsButtonDown(pad);
  };
  if (pressed(Key::Down, Key::S, GamepadButton::DpadDown) || pressed(Key::Right, Key::D, GamepadButton::DpadRight) ||
      (isStickStep && along > 0))
    MoveFocus(1);
  else if (pressed(Key::Up, Key::W, GamepadButton::DpadUp) || pressed(Key::Left, Key::A, GamepadButton::DpadLeft) ||
           (isStickStep && along < 0))
    MoveFocus(-1);
  if (input.IsKeyDown(Key::Enter) || input.IsKeyDown(Key::Space) || input.IsButtonDown(GamepadButton::A))
    PressFocused();
}

}  // namespace sf
