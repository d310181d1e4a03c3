#include "game/ui/BaseUI.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace sf {

REGISTER_COMPONENT(BaseUI);

void BaseUI::Close() { Destroy(gameObject()); }

}  // namespace sf
