#include "engine/ui/Button.h"

namespace sf {

void Button::Invoke() {
  // A listener may add or remove listeners: run the ones there were at the click.
  auto listeners = onClick;
  for (auto& l : listeners)
    if (l) l();
}

}  // namespace sf
