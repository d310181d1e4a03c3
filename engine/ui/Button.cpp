#include "engine/ui/Button.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

REGISTER_COMPONENT(Button, FIELD(interactable), FIELD(targetGraphic), FIELD(normalColor), FIELD(pressedColor),
                   FIELD(disabledColor));

void Button::Invoke() {
  // A listener may add or remove listeners: run the ones there were at the click.
  auto listeners = onClick;
  for (auto& l : listeners)
    if (l) l();
}

}  // namespace sf
