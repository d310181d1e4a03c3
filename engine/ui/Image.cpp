#include "engine/ui/Image.h"

#include "engine/assets/ComponentRegistry.h"

namespace sf {

// Files write the fill kind as "imageType" ("type" names the component). Sprites come from
// the goods icon atlas and picture files, which scene files cannot name yet.
REGISTER_COMPONENT(Image, FIELD(color), FIELD(raycastTarget), MakeField<Self>("imageType", &Self::type), FIELD(fillMethod), FIELD(fillOrigin),
                   FIELD(fillAmount), FIELD(fillClockwise), FIELD(preserveAspect));

}  // namespace sf
