/*
 * Fills a panel with rows of goods and counts. A load first hides the rows it already has, then
 * takes a row for each entry by index, reusing or building it, and at the end shows the content
 * object. The later calls find a row by its goods type and work on the first match in row order.
 */
#include "game/ui/UILocation.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/floor/ItemPosition.h"
#include "game/ui/UILocationItem.h"

namespace sf {

REGISTER_COMPONENT(UILocation, FIELD(prefabItem), FIELD(goItemContent));

void UILocation::BeginLoad() {
  for (Ref<UILocationItem>& row : uiItems)
    if (row) row->gameObject()->SetActive(false);
  isLoaded = true;
}

UILocationItem* UILocation::Row(size_t index) {
  // An empty slot counts as no row: a new copy is made and put back in the same slot.
  if (index < uiItems.size() && uiItems[index]) {
    uiItems[index]->gameObject()->SetActive(true);
    return uiItems[index].Get();
  }
  GameObject* copy = Instantiate(prefabItem, goItemContent.Get());
  UILocationItem* row = copy ? copy->GetComponent<UILocationItem>() : nullptr;
  if (!row) {
    Log::Warning("{}: the panel's row template makes no row", name());
    if (copy) Destroy(copy);
    return nullptr;
  }
  // The copy gets a neutral transform first and its place after that: with rows 40 high, index 2
  // lands at y -80.
  Transform* t = copy->transform();
  t->SetLocalScale(glm::vec3(1.0f));
  t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t->SetLocalPosition(glm::vec3(0.0f));
  // Rows stand one under the other, from the top of the content.
  if (auto* rect = copy->GetComponent<RectTransform>()) rect->anchoredPosition.y = -rect->sizeDelta.y * float(index);
  copy->SetActive(true);
  if (index < uiItems.size()) uiItems[index] = row;
  else uiItems.emplace_back(row);
  return row;
}

void UILocation::FinishLoad() {
  if (goItemContent) goItemContent->SetActive(true);
}

void UILocation::LoadItem(const std::vector<ItemPosition>& materials) {
  BeginLoad();
  for (size_t i = 0; i < materials.size(); ++i)
    if (UILocationItem* row = Row(i)) {
      row->LoadItem(materials[i].itemType);
      row->SetNumber(materials[i].CountItem(), materials[i].curentMax);
    }
  FinishLoad();
}

void UILocation::LoadItem(const std::vector<TaskShoping>& taskShopings) {
  BeginLoad();
  for (size_t i = 0; i < taskShopings.size(); ++i)
    if (UILocationItem* row = Row(i)) {
      row->LoadItem(taskShopings[i].idItem);
      // Order lines start with nothing loaded, such as "0/5"; later counts come through SetNumber.
      row->SetNumber(0, taskShopings[i].quantity);
    }
  FinishLoad();
}

void UILocation::SetNumber(ItemType itemType, int num, int max) {
  for (Ref<UILocationItem>& row : uiItems)
    if (row && row->itemType == itemType) {
      row->SetNumber(num, max);
      return;
    }
}

void UILocation::HideItem(ItemType itemType) {
  for (Ref<UILocationItem>& row : uiItems)
    if (row && row->itemType == itemType) {
      row->gameObject()->SetActive(false);
      break;
    }
  // The content goes only when no row is active; this check also runs when the goods had no row.
  for (Ref<UILocationItem>& row : uiItems)
    if (row && row->gameObject()->activeSelf()) return;
  if (goItemContent) goItemContent->SetActive(false);
}

bool UILocation::HasItem(ItemType itemType) const {
  if (!isLoaded) return false;
  for (const Ref<UILocationItem>& row : uiItems)
    if (row && row->itemType == itemType && row->gameObject()->activeSelf()) return true;
  return false;
}

void UILocation::UIScale(bool scaleUp) {
  GameObject* content = goItemContent.Get();
  if (!content) return;
  // A quick up and down would otherwise leave two tweens writing the same scale.
  Tween::KillAll(content);
  Tween::Scale(content->transform(), scaleUp ? glm::vec3(1.2f, 1.0f, 1.2f) : glm::vec3(1.0f), kScaleSeconds);
}

}  // namespace sf
