#include "game/core/MapProcessSave.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(MapProcessSave,
    FIELD(listIndexLocationOpen),
    FIELD(quantityUpdate),
    FIELD(timeReceive));

}  // namespace sf
