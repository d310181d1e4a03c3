/*
 * Fills the Image once, on waking; an object without an Image is left alone.
 */
#include "game/ui/UIIcon.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/ui/UIIcons.h"

namespace sf {

REGISTER_COMPONENT(UIIcon, FIELD(iconName));

void UIIcon::Awake() { UIIcons::Show(GetComponent<Image>(), iconName); }

}  // namespace sf
