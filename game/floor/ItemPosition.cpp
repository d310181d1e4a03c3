#include "game/floor/ItemPosition.h"

#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"
#include "game/floor/ItemBase.h"

namespace sf {

void ItemPosition::Init() {
  // Only ever grows, so a repeated call leaves stored items in place: 2 entries and 4 anchors
  // become 4 entries.
  if (items.size() < positions.size()) items.resize(positions.size());
}

int ItemPosition::CountItem() const {
  int n = 0;
  for (const Ref<ItemBase>& item : items)
    if (item) ++n;
  return n;
}

bool ItemPosition::IsFullStack() const {
  int n = 0;
  size_t left = items.size();
  if (n >= curentMax) return true;
  for (const Ref<ItemBase>& item : items) {
    --left;
    if (item && ++n >= curentMax) return true;
    if (static_cast<size_t>(curentMax - n) > left) return false;  // too few slots left to fill it
  }
  return false;
}

bool ItemPosition::IsHaveItem() const {
  for (const Ref<ItemBase>& item : items)
    if (item && !item->isMoving) return true;
  return false;
}

int ItemPosition::GetNumberSlotBlank() const {
  // Negative when the capacity is below the contents: 3 items with curentMax 2 give -1, answered
  // as 0.
  const int blank = curentMax - CountItem();
  return blank < 0 ? 0 : blank;
}

int ItemPosition::GetIndexEmpty() const {
  for (size_t k = 0; k < items.size(); ++k)
    if (!items[k]) return static_cast<int>(k);
  return -1;
}

Transform* ItemPosition::Anchor(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= positions.size()) return nullptr;
  return positions[static_cast<size_t>(index)].Get();
}

void ItemPosition::PushItem(ItemBase* item, int index) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= items.size()) items.resize(static_cast<size_t>(index) + 1);
  items[static_cast<size_t>(index)] = item;
}

ItemBase* ItemPosition::PopItem() {
  // The test comes before the decrement, so the unsigned index runs from size - 1 to 0 and an
  // empty stack ends at once.
  for (size_t k = items.size(); k-- > 0;) {
    ItemBase* item = items[k].Get();
    if (item && !item->isMoving) {
      items[k].Reset();
      return item;
    }
  }
  return nullptr;
}

void ReadValue(const nlohmann::json& j, ItemPosition& out, const FieldReader& r) {
  if (!j.is_object()) r.Fail(std::string("expected a stack object, not ") + j.type_name());
  for (auto it = j.begin(); it != j.end(); ++it) {
    // An absent key leaves its field untouched. Items have no key, so a scene file never fills
    // slots.
    if (it.key() == "itemType") ReadValue(it.value(), out.itemType, r.Member("itemType"));
    else if (it.key() == "positions") ReadValue(it.value(), out.positions, r.Member("positions"));
    else if (it.key() == "curentMax") ReadValue(it.value(), out.curentMax, r.Member("curentMax", Between(0, 1000)));
    else r.Fail("unknown stack key \"" + it.key() + "\"");
  }
}

}  // namespace sf
