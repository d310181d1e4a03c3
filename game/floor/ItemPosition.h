#pragma once
// ItemPosition: a stack of slots for one goods type, embedded in a location. Slot k
// rests on anchor k; an item may sit in its slot while still flying to it (isMoving),
// and such an item is counted but never handed out.
//
// In a scene file it is written as an object:
//   {"itemType": "KHOAI_TAY", "positions": ["Fryer/Out/0", "Fryer/Out/1"], "curentMax": 4}
// (every key optional, unknown keys refused).

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "game/core/ItemType.h"

namespace sf {

class FieldReader;
class ItemBase;
class Transform;

class ItemPosition {
public:
  ItemType itemType = ItemType::NONE;     // the one goods type this stack holds
  std::vector<Ref<Transform>> positions;  // slot anchors, one per slot
  int curentMax = 0;                      // [Limit: 0..1000] capacity, at most the anchors; set by the owner
  std::vector<Ref<ItemBase>> items;       // one entry per slot; empty entry = empty slot

  // ---- set-up --------------------------------------------------------------------------
  // Adds empty slots until there is one per anchor. Locations call it on their first frame.
  void Init();

  // ---- queries -------------------------------------------------------------------------
  // Occupied slots, items in flight included.
  int CountItem() const;
  // Some slot holds an item at rest.
  bool IsHaveItem() const;
  bool IsHaveSlotBlank() const { return !IsFullStack(); }
  // CountItem() >= curentMax, counting only as far as it takes to know.
  bool IsFullStack() const;
  // Free places below the capacity, never negative.
  int GetNumberSlotBlank() const;
  // The lowest empty slot of all slots (capacity not considered), or -1.
  int GetIndexEmpty() const;
  // The anchor of slot k, or nullptr.
  Transform* Anchor(int index) const;

  // ---- changes -------------------------------------------------------------------------
  // Puts the item into slot k (the caller starts its flight there).
  void PushItem(ItemBase* item, int index);
  // Empties the highest slot whose item is at rest and answers that item, or nullptr.
  ItemBase* PopItem();
};

// Reads a stack as written in a scene file (see the header comment).
void ReadValue(const nlohmann::json& j, ItemPosition& out, const FieldReader& r);

}  // namespace sf
