#pragma once
// UIShopingTask: the speech bubble over a customer. It shows the goods the customer is
// looking for with how many it has ("1/2"), then a cashier sign while it queues, then
// a happy face as it leaves. It is a world-anchored panel: the bubble's canvas follows
// a point above the customer's head. Where shoppers crowd (at a shelf, at the door) their
// bubbles would lie over one another and none could be read: a bubble that would overlap
// one nearer the camera fades out (over 0.2 s) until it stands 12 pixels clear of it.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ItemType.h"

namespace sf {

class CanvasGroup;
class Image;
class RectTransform;
class Text;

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

  // True while the bubble is faded out behind one nearer the camera.
  bool isCrowdedOut() const { return crowdedOut; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

private:
  void Only(GameObject* shown);
  // Once a frame, over every bubble shown: nearest the camera (lowest on the screen) first,
  // each bubble that overlaps one kept fades out.
  static void MakeRoom();
  void SetCrowdedOut(bool isOut);
  // Moves the bubble's opacity toward shown or faded out by `seconds` of the fade.
  void Fade(float seconds);

  Ref<RectTransform> panel;  // the world-anchored panel, as the last layout placed it
  Ref<CanvasGroup> group;    // fades the whole bubble
  bool crowdedOut = false;
  static inline std::vector<Ref<UIShopingTask>> shown;
  static inline int64_t madeRoomInFrame = -1;
};

}  // namespace sf
