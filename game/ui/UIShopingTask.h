#pragma once
// UIShopingTask: the speech bubble over a customer. It shows the goods the customer is
// looking for with how many it has ("1/2"), then a cashier sign while it queues, then
// a happy face as it leaves. It is a world-anchored panel: the bubble's canvas follows
// a point above the customer's head.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ItemType.h"

namespace sf {

class Text;
class Image;

class UIShopingTask : public Component {
public:
  SF_COMPONENT(UIShopingTask)

  Ref<GameObject> objTask;     // the goods line: icon and count
  Ref<Image> imgItem;          // the goods' icon (tinted by kind where no icon exists)
  Ref<Text> txtTask;           // "collected/wanted"
  Ref<GameObject> objCashier;  // the cashier sign
  Ref<GameObject> objHappy;    // the happy face

  ItemType itemShown = ItemType::NONE;  // what the goods line shows now

  void ShowTask(ItemType itemType, int num, int max);
  void ShowCashier();
  void ShowHappy();

private:
  void Only(GameObject* shown);
};

}  // namespace sf
