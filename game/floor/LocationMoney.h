#pragma once
// LocationMoney: a single money pickup lying on the floor. When the player touches it,
// its money item flies to the player, the pickup disappears and the profile gains 1.

#include "engine/core/Ref.h"
#include "game/floor/LocationBase.h"

namespace sf {

class Animator;
class ItemBase;

class LocationMoney : public LocationBase {
public:
  SF_COMPONENT(LocationMoney)

  Ref<ItemBase> itemMoney;  // the money item lying there, a child of the pickup
  Ref<Animator> autoRotate; // its spinning, found on the first frame

  static constexpr int kValue = 1;  // money a pickup is worth

  void Start() override;
  // Touched by the player: the item flies to it and the pickup pays 1.
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider&) override {}
};

}  // namespace sf
