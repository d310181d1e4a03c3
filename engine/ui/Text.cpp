/*
 * Registers the label's fields, with the bounds for font size and line spacing that the header
 * names.
 */
#include "engine/ui/Text.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

REGISTER_COMPONENT(Text, FIELD(color), FIELD(raycastTarget), FIELD(text), FIELD(fontSize, Between(1, 1000)),
                   FIELD(isBold), FIELD(alignment), FIELD(isWrap), FIELD(lineSpacing, Between(0.1, 10)),
                   FIELD(outlineColor));

}  // namespace sf
