#include "engine/ui/Text.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

REGISTER_COMPONENT(Text, FIELD(color), FIELD(raycastTarget), FIELD(text), FIELD(fontSize), FIELD(isBold),
                   FIELD(alignment), FIELD(isWrap), FIELD(lineSpacing));

}  // namespace sf
