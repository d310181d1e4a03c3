#pragma once
// UINavigation: moves a focus over a screen's buttons and switches with the keyboard and
// a gamepad, for players without a mouse. The arrows, WASD, the d-pad or the left stick
// move it (down and right forward, up and left back); Enter, Space or the gamepad's A
// press the focused item; the back action stays the UI manager's. The keys and the stick
// move the focus, not the player: the screen it sits on covers the game, and the input
// moves nobody under a cover (UIManager::IsFloorCovered). A frame shows the focused item.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class RectTransform;
class Selectable;

class UINavigation : public Component {
public:
  SF_COMPONENT(UINavigation)

  std::vector<Ref<Selectable>> items;  // in focus order, top to bottom
  Ref<RectTransform> focusFrame;       // moved onto the focused item
  int focusIndex = 0;                  // [Limit: 0..1000] the focused item

  void OnEnable() override;
  void Update() override;

  // Moves the focus by step (+1 down, -1 up) to the next item that can be pressed.
  void MoveFocus(int step);
  // Presses the focused item.
  void PressFocused();
  Selectable* Focused() const;

private:
  void ShowFocus();
  bool isStickHeld = false;  // the stick was past the threshold last frame
};

}  // namespace sf
