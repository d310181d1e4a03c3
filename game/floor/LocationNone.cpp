#include "game/floor/LocationNone.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

REGISTER_COMPONENT(LocationNone, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue), FIELD(isUpdate),
                   FIELD(idUpdate, Between(0, 1000)), FIELD(stackLevel, Between(0, 1000)),
                   FIELD(speedLevel, Between(0, 1000)));

}  // namespace sf
