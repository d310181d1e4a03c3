#include "game/ui/ElementPhoneOrder.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIIcons.h"

namespace sf {

REGISTER_COMPONENT(ElementPhoneOrder, FIELD(imgIconItem), FIELD(txtQuantity), FIELD(imgProcess));

void ElementPhoneOrder::SetLayout(const TaskShoping& line, int received) {
  if (Image* icon = imgIconItem.Get()) UIIcons::Show(icon, "UI/Icons/Items/" + ItemTemplateName(line.idItem));
  if (Text* t = txtQuantity.Get()) t->text = fmt::format(fmt::runtime(strProcessTemp), received, line.quantity);
  const float fill = line.quantity > 0 ? static_cast<float>(received) / static_cast<float>(line.quantity) : 1.0f;
  if (Image* bar = imgProcess.Get()) bar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
  isDone = received >= line.quantity;
}

}  // namespace sf
