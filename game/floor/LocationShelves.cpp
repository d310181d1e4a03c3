/*
 * Keeps one type of goods on display and works the shelf doors. Goods pass through product, which
 * owns the slots: PushItem fills one, PopItem empties one, and GetNeedItems tells whether more is
 * wanted. The doors depend on goHumans alone, which the trigger handlers keep up to date.
 */
#include "game/floor/LocationShelves.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/floor/ItemBase.h"

namespace sf {

REGISTER_COMPONENT(LocationShelves, FIELD(_locationType), FIELD(goCarpet), FIELD(listTransQueue), FIELD(product),
                   FIELD(shelvesAnim));

void LocationShelves::Start() { product.Init(); }

void LocationShelves::OnEnable() { AddProcessOpenMap(); }

bool LocationShelves::IsAllowed(const Collider& other) {
  return std::find(tagAllows.begin(), tagAllows.end(), std::string_view(other.tag())) != tagAllows.end();
}

void LocationShelves::OnTriggerEnter(Collider& other) {
  LocationBase::OnTriggerEnter(other);
  if (!shelvesAnim || !IsAllowed(other)) return;
  // Characters destroyed while at the shelf are dropped first; otherwise they would count as
  // present and the next visitor would not trigger "open".
  std::erase_if(goHumans, [](const Ref<GameObject>& g) { return !g; });
  if (goHumans.empty()) shelvesAnim->SetTrigger("open");
  goHumans.emplace_back(other.gameObject());
}

void LocationShelves::OnTriggerExit(Collider& other) {
  LocationBase::OnTriggerExit(other);
  if (!shelvesAnim || !IsAllowed(other)) return;
  auto found = std::find(goHumans.begin(), goHumans.end(), other.gameObject());
  // Removes a single entry, so an object that entered with two colliders stays listed until both
  // have left.
  if (found != goHumans.end()) goHumans.erase(found);
  std::erase_if(goHumans, [](const Ref<GameObject>& g) { return !g; });
  if (goHumans.empty()) shelvesAnim->SetTrigger("close");
}

ItemBase* LocationShelves::PopItem() { return product.PopItem(); }

void LocationShelves::PushItem(ItemBase* item) {
  // An item of another type is left untouched, neither shelved nor given back.
  if (!item || item->_itemType != product.itemType) return;
  const int k = product.GetIndexEmpty();
  Transform* anchor = product.Anchor(k);
  if (k < 0 || !anchor) {
    item->GiveBack();
    return;
  }
  // The slot is filled before the 0.25 s flight, so an item pushed meanwhile looks for another
  // slot.
  product.PushItem(item, k);
  item->MoveParabolGlobal(anchor, item->transform()->position(), kPushSeconds, nullptr, Ease::InSine);
}

std::vector<ItemType> LocationShelves::GetNeedItems() {
  if (product.IsFullStack()) return {};
  return {product.itemType};
}

std::vector<ItemType> LocationShelves::GetProductItemTypes() { return {product.itemType}; }

}  // namespace sf
