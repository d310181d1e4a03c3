/*
 * Lists the stored fields of TaskShoping, with quantity limited to 0 or more.
 */
#include "game/core/TaskShoping.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(TaskShoping,
    FIELD(idItem),
    FIELD(quantity, AtLeast(0)));

}  // namespace sf
