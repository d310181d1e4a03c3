/*
 * Registers the group's three fields with the component registry, alpha bounded to 0..1.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

REGISTER_COMPONENT(CanvasGroup, FIELD(alpha, Between(0, 1)), FIELD(interactable), FIELD(blocksRaycasts));

}  // namespace sf
