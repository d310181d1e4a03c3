/*
 * Lists the record fields of a map's staff and machine slots.
 */
#include "game/core/MapUpgradeData.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(MapUpgradeData,
    FIELD(indexMap),
    FIELD(dataUpgradeWorks),
    FIELD(dataUpgradeMachines));

}  // namespace sf
