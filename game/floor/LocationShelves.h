#pragma once
// LocationShelves: a shelf that displays one goods type for sale. The player and shelf
// workers fill it, customers take from it; its doors open while an allowed character
// (the player, a shelf worker, a customer) stands at it and close when the last leaves.

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/floor/ItemPosition.h"
#include "game/floor/LocationBase.h"

namespace sf {

class Animator;

class LocationShelves : public LocationBase {
public:
  SF_COMPONENT(LocationShelves)

  // Collider tags that open the doors.
  static constexpr std::array<std::string_view, 3> tagAllows{"Player", "Shelves", "Customer"};
  static constexpr float kPushSeconds = 0.25f;

  ItemPosition product;                // the goods shown; type, anchors and capacity set in the scene
  Ref<Animator> shelvesAnim;           // optional; triggers "open" and "close"
  std::vector<Ref<GameObject>> goHumans;  // allowed characters touching the shelf now

  // ---- engine steps --------------------------------------------------------------------
  void Start() override;
  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // ---- trading -------------------------------------------------------------------------
  ItemBase* PopItem() override;
  void PushItem(ItemBase* item) override;
  std::vector<ItemType> GetNeedItems() override;
  std::vector<ItemType> GetProductItemTypes() override;

  // ---- queries -------------------------------------------------------------------------
  bool IsShelvesFull() const { return product.IsFullStack(); }
  bool IsHaveSlotBlank() const { return product.IsHaveSlotBlank(); }
  bool IsHaveProduct() const { return product.IsHaveItem(); }
  bool IsEmpty() const { return !product.IsHaveItem(); }
  int GetNumberSlotBlank() const { return product.GetNumberSlotBlank(); }

private:
  static bool IsAllowed(const Collider& other);
};

}  // namespace sf
