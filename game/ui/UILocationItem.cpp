#include "game/ui/UILocationItem.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/GraphicManager.h"
#include "game/ui/UIIcons.h"

namespace sf {

REGISTER_COMPONENT(UILocationItem, FIELD(imgIcon), FIELD(txtNumber), FIELD(itemType));

void UILocationItem::LoadItem(ItemType itype) {
  itemType = itype;
  if (Image* icon = imgIcon.Get()) {
    GraphicManager* pictures = GraphicManager::Live();
    UIIcons::Show(icon, "UI/Icons/Items/" + ItemTemplateName(itype),
                  pictures ? pictures->GetSprIconItem(itype) : nullptr);
  }
}

void UILocationItem::SetNumber(int num, int max) {
  if (txtNumber) txtNumber->text = std::to_string(num) + "/" + std::to_string(max);
}

}  // namespace sf
