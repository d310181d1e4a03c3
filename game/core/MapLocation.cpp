/*
 * Lists the record fields of one location's design entry, including those that serve only as
 * labels.
 */
#include "game/core/MapLocation.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(MapLocation,
    FIELD(locationType),
    FIELD(humanType),
    FIELD(index),
    FIELD(isUnlock),
    FIELD(productUnlock),
    FIELD(zoomAction),
    FIELD(priceUnlock),
    FIELD(activeCustomer),
    FIELD(locationUnlocks));

}  // namespace sf
