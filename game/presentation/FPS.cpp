#include "game/presentation/FPS.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

REGISTER_COMPONENT(FPS);

}  // namespace sf
