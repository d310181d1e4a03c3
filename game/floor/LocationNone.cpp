#include "game/floor/LocationNone.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

REGISTER_COMPONENT(LocationNone, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue), FIELD(isUpdate),
                   FIELD(idUpdate), FIELD(stackLevel), FIELD(speedLevel));

}  // namespace sf
