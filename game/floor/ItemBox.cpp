#include "game/floor/ItemBox.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace sf {

REGISTER_COMPONENT(ItemBox, FIELD(_itemType), FIELD(anim), FIELD(goBlack), FIELD(positions));

void ItemBox::Start() { items.clear(); }

void ItemBox::OnEnable() {
  if (goBlack) goBlack->SetActive(false);
}

void ItemBox::OnDisable() {
  if (goBlack) goBlack->SetActive(false);
  ItemBase::OnDisable();
}

void ItemBox::PushItem(ItemBase* item) {
  if (!item) return;
  if (positions.empty()) {  // nowhere to put it: back to its pool, not lent for good
    item->GiveBack();
    return;
  }
  size_t k = items.size();
  if (k >= positions.size()) k = 0;
  items.emplace_back(item);
  item->MoveParabol(positions[k].Get(), item->transform()->position(), glm::vec3(0.0f), glm::vec3(0.0f),
                    kPackSeconds, nullptr, Ease::InSine);
}

void ItemBox::CloseBox() {
  if (anim) anim->SetTrigger("close");
}

void ItemBox::OnAnimationEvent(std::string_view eventName) {
  if (eventName == "OnCloseDone") OnCloseDone();
}

void ItemBox::OnCloseDone() {
  if (goBlack) goBlack->SetActive(true);
  for (Ref<ItemBase>& item : items)
    if (item) item->GiveBack();
  items.clear();
}

}  // namespace sf
