#pragma once
// ItemBox: the box the cashier packs a customer's goods into. Goods fly into its places
// (reused from the first when there are more goods than places); closing fires the lid
// clip "close", and when the lid has closed (the clip's event "OnCloseDone") the box
// shows its closed look and gives the packed goods back to their pools. The box itself
// stays lent and leaves with the customer.

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/floor/ItemBase.h"

namespace sf {

class Animator;

class ItemBox : public ItemBase {
public:
  SF_COMPONENT(ItemBox)

  Ref<Animator> anim;                 // the lid's animator
  Ref<GameObject> goBlack;            // the closed box's look
  std::vector<Ref<Transform>> positions;  // places inside the box
  std::vector<Ref<ItemBase>> items;   // goods packed

  static constexpr float kPackSeconds = 0.25f;

  void PushItem(ItemBase* item);
  void CloseBox();
  void OnCloseDone();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnAnimationEvent(std::string_view eventName) override;
};

}  // namespace sf
