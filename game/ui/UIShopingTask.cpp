#include "game/ui/UIShopingTask.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIIcons.h"

namespace sf {

REGISTER_COMPONENT(UIShopingTask, FIELD(objTask), FIELD(imgItem), FIELD(txtTask), FIELD(objCashier),
                   FIELD(objHappy));

void UIShopingTask::Only(GameObject* shown) {
  for (GameObject* g : {objTask.Get(), objCashier.Get(), objHappy.Get()})
    if (g) g->SetActive(g == shown);
}

void UIShopingTask::ShowTask(ItemType itemType, int num, int max) {
  itemShown = itemType;
  Only(objTask.Get());
  if (Image* icon = imgItem.Get()) UIIcons::Show(icon, "UI/Icons/Items/" + ItemTemplateName(itemType));
  if (Text* t = txtTask.Get()) t->text = std::to_string(num) + "/" + std::to_string(max);
}

void UIShopingTask::ShowCashier() { Only(objCashier.Get()); }

void UIShopingTask::ShowHappy() { Only(objHappy.Get()); }

}  // namespace sf
