#pragma once
// UILocation: the panel floating over a machine or a van that lists goods with counts:
// a machine's input stacks (held / capacity) or a van's order lines (loaded / ordered).
// Rows are copies of one row template under goItemContent, made on the first load and
// reused by later loads; rows beyond the entries of a load stay hidden.

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ItemType.h"
#include "game/core/TaskShoping.h"

namespace sf {

class ItemPosition;
class UILocationItem;

class UILocation : public Component {
public:
  SF_COMPONENT(UILocation)

  TemplateRef prefabItem;                  // the row template (carries a UILocationItem)
  Ref<GameObject> goItemContent;           // parent of the rows
  std::vector<Ref<UILocationItem>> uiItems;  // rows, in order

  static constexpr float kScaleSeconds = 0.2f;

  // ---- rows ----------------------------------------------------------------------------
  void LoadItem(const std::vector<ItemPosition>& materials);
  void LoadItem(const std::vector<TaskShoping>& taskShopings);
  // The first row of the goods (shown or hidden) shows num/max; no such row: nothing.
  void SetNumber(ItemType itemType, int num, int max);
  // Hides the first row of the goods; with no row shown any more the content goes too.
  void HideItem(ItemType itemType);
  bool HasItem(ItemType itemType) const;
  // Swells the content to (1.2, 1, 1.2) over 0.2 s, or back to one.
  void UIScale(bool scaleUp);

private:
  void BeginLoad();
  UILocationItem* Row(size_t index);
  void FinishLoad();
  bool isLoaded = false;
};

}  // namespace sf
