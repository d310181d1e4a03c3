/*
 * Lists the record fields of the player's stack upgrade track.
 */
#include "game/core/PlayerUpgradeData.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(PlayerUpgradeData,
    FIELD(listUpdateStack),
    FIELD(icon),
    FIELD(nameShow));

}  // namespace sf
