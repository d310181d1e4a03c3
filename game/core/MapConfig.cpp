/*
 * Lists the record fields of a map's layout table, its nested locations included.
 */
#include "game/core/MapConfig.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(MapConfig,
    FIELD(locations),
    FIELD(indexThiefActive),
    FIELD(indexCarActive),
    FIELD(nextMap),
    FIELD(reward),
    FIELD(moneyBase));

}  // namespace sf
