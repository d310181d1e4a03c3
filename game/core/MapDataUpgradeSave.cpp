/*
 * Lists the upgrade state's record fields, with a lower bound of zero on levels; upper bounds are
 * not set here.
 */
#include "game/core/MapDataUpgradeSave.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(MapDataUpgradeSave,
    FIELD(levelStackStaffs, AtLeast(0)),
    FIELD(levelSpeedStaffs, AtLeast(0)),
    FIELD(levelStackMachines, AtLeast(0)),
    FIELD(levelSpeedMachines, AtLeast(0)),
    FIELD(openStaffs),
    FIELD(openMachines));

}  // namespace sf
