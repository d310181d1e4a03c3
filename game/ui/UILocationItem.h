#pragma once
// UILocationItem: one row of a floating location panel: a goods picture and a count.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ItemType.h"

namespace sf {

class Image;
class Text;

class UILocationItem : public Component {
public:
  SF_COMPONENT(UILocationItem)

  Ref<Image> imgIcon;    // the goods picture
  Ref<Text> txtNumber;   // "3/10"
  ItemType itemType = ItemType::NONE;

  // Shows these goods.
  void LoadItem(ItemType itype);
  // Shows the count num/max.
  void SetNumber(int num, int max);
};

}  // namespace sf
