#include "game/core/MapDataUpgradeSave.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(MapDataUpgradeSave,
    FIELD(levelStackStaffs),
    FIELD(levelSpeedStaffs),
    FIELD(levelStackMachines),
    FIELD(levelSpeedMachines),
    FIELD(openStaffs),
    FIELD(openMachines));

}  // namespace sf
