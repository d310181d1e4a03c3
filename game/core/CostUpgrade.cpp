/*
 * Registers both members of the price record as named record fields.
 */
#include "game/core/CostUpgrade.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(CostUpgrade,
    FIELD(typeCost),
    FIELD(quantity));

}  // namespace sf
