/*
 * Lists the fields that make up a goods entry's record.
 */
#include "game/core/ItemData.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(ItemData,
    FIELD(itemType),
    FIELD(price),
    FIELD(makeTimeBase),
    FIELD(makeTimePerUpgrade));

}  // namespace sf
