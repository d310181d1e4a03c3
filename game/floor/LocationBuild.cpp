#include "game/floor/LocationBuild.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

REGISTER_COMPONENT(LocationBuild, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue), FIELD(money));

}  // namespace sf
