#pragma once
// UIShopingTask: the speech bubble over a customer. It shows the goods the customer is
// looking for with how many it has ("1/2"), then a cashier sign while it queues, then
// a happy face as it leaves. It is a world-anchored panel: the bubble's canvas follows
// a point above the customer's head. Where shoppers crowd (at a shelf, at the door) their
// bubbles would lie over one another and none could be read: a bubble that would overlap
// one nearer the camera fades out (over 0.2 s) until it stands 12 pixels clear of it.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ItemType.h"

namespace sf {

class CanvasGroup;
class RectTransform;
class UILocationItem;

class UIShopingTask : public Component {
public:
  SF_COMPONENT(UIShopingTask)

  Ref<UILocationItem> uiItem;   // the bubble's one row: the goods' picture and "collected/wanted"
  Ref<GameObject> goCashier;    // the cashier sign
  Ref<GameObject> goHappy;      // the happy face
  bool followCam = false;       // turn toward the camera every frame (a bubble in the scene's space)
  glm::vec3 offset{0.0f};       // kept for templates; nothing reads it

  void ShowTask(ItemType itemType, int num, int max);
  void ShowCashier();
  void ShowHappy();

  // True while the bubble is faded out behind one nearer the camera.
  bool isCrowdedOut() const { return crowdedOut; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // The bubbles shown and the frame room was last made in are kept for the whole class:
  // a run on a fresh engine (a test's) starts them afresh.
  static void ResetShown() {
    shown.clear();
    madeRoomInFrame = -1;
  }

private:
  void Only(GameObject* shown);
  // Local angles = the main camera's world angles minus the parent's local angles.
  void FaceCamera();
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
