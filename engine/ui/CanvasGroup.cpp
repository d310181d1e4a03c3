#include "engine/ui/CanvasGroup.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

REGISTER_COMPONENT(CanvasGroup, FIELD(alpha), FIELD(interactable), FIELD(blocksRaycasts));

}  // namespace sf
