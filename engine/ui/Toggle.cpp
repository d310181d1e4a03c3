#include "engine/ui/Toggle.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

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
  Graphic* g = graphic.Get();
  if (!g) return;
  g->SetEnabled(isOnState);
  // An "on" picture on an object of its own shows with what lies on it (its caption).
  if (g->gameObject() != gameObject()) g->gameObject()->SetActive(isOnState);
}

}  // namespace sf
