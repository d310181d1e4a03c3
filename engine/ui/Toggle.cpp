/*
 * Changes the toggle's state, shows its graphic to match and then tells the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

REGISTER_COMPONENT(Toggle, FIELD(interactable), FIELD(targetGraphic), FIELD(normalColor), FIELD(pressedColor),
                   FIELD(disabledColor), FIELD(graphic));

void Toggle::SetIsOn(bool value, bool notify) {
  if (value == isOnState) return;
  isOnState = value;
  ShowState();
  if (!notify) return;
  // A copy, so a listener may add or remove listeners during the loop.
  auto listeners = onValueChanged;
  for (auto& l : listeners)
    if (l) l(isOnState);
}

void Toggle::ShowState() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOnState);
}

}  // namespace sf
