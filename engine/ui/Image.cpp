#include "engine/ui/Image.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

// Files write the fill kind as "imageType" ("type" names the component) and the sprite as
// a picture's resource path.
REGISTER_COMPONENT(Image, FIELD(color), FIELD(raycastTarget), FIELD(sprite), FIELD_AS("imageType", type),
                   FIELD(fillMethod), FIELD(fillOrigin), FIELD(fillAmount), FIELD(fillClockwise),
                   FIELD(preserveAspect));

}  // namespace sf
