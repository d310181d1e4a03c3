#include "game/floor/LocationBuild.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

REGISTER_COMPONENT(LocationBuild, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue),
                   FIELD(money, Between(-1000000000, 1000000000)));

}  // namespace sf
