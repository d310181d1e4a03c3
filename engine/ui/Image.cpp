#include "engine/ui/Image.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

// Files write the fill kind as "imageType" ("type" names the component) and the sprite as
// a picture's resource path.
REGISTER_COMPONENT(Image, FIELD(color), FIELD(raycastTarget), FIELD(sprite), FIELD_AS("imageType", type),
                   FIELD(fillMethod), FIELD(fillOrigin, Between(0, 3)), FIELD(fillAmount, Between(0, 1)),
                   FIELD(fillClockwise), FIELD(preserveAspect), FIELD(rotation, Between(-3600, 3600)));

}  // namespace sf
