/*
 * Registers two marker components, neither of which has fields to load.
 */
#include "game/ui/UI.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

REGISTER_COMPONENT(UI);
REGISTER_COMPONENT(UICustomize);

}  // namespace sf
