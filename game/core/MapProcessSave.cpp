/*
 * Lists the progress record's fields, bounding only the upgrade count from below.
 */
#include "game/core/MapProcessSave.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(MapProcessSave,
    FIELD(listIndexLocationOpen),
    FIELD(quantityUpdate, AtLeast(0)),
    FIELD(timeReceive));

}  // namespace sf
