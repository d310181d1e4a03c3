/*
 * Decides from its own switch and the groups above whether an element reacts, and picks the
 * matching tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace sf {

bool Selectable::isInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Starts at this object, so a CanvasGroup beside the element counts too.
  for (Transform* t = transform(); t; t = t->parent())
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

glm::vec4 Selectable::tint() const {
  if (!isInteractable()) return disabledColor;
  return isPressedState ? pressedColor : normalColor;
}

}  // namespace sf
