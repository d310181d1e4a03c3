/*
 * Lists the stored fields of UpgradeData; negative prices are looked for later, by
 * StaticGameData's loaders.
 */
#include "game/core/UpgradeData.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(UpgradeData,
    FIELD(indexInMap),
    FIELD(name),
    FIELD(icon),
    FIELD(iconLock),
    FIELD(iconTaskWorks),
    FIELD(listUpdateStack),
    FIELD(listUpdateSpeed));

}  // namespace sf
