/*
 * Lists the van-order record's fields, with zero as the lowest count.
 */
#include "game/core/PhoneCarSave.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(PhoneCarSave,
    FIELD(taskWorks),
    FIELD(taskWoksDoing, AtLeast(0)),
    FIELD(timeActive),
    FIELD(isActive));

}  // namespace sf
