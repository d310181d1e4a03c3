/*
 * Lists the record fields of a map's progress targets, without setting bounds.
 */
#include "game/core/MapProcessData.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(MapProcessData,
    FIELD(indexMap),
    FIELD(quantityLocation),
    FIELD(quantityUpdate),
    FIELD(goldBonus));

}  // namespace sf
