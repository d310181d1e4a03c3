#pragma once
// LocationCar: a delivery van spot. From time to time a van parks here with a bulk order
// (a few goods lines, each with an amount) and a pay of ten times the order's value. The
// player loads it one item per trading beat; each item flies onto one of the cargo
// places, a layer higher once every place holds one. When every line is loaded the
// phone-order screen offers to collect the pay; the van then closes its doors and, 1 s
// and 1 s later, drives off and leaves the spot empty, and the next van is timed.
//
// The spot's object is active only while a van stands here. A van whose time runs out
// before it is collected drives off unpaid at 0 and the next van is timed, so a van the
// player could not load never blocks the ones after it.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/TaskShoping.h"
#include "game/floor/LocationBase.h"
#include "game/floor/SaveGame.h"

namespace sf {

class Animator;
class Collider;
class UILocation;

class LocationCar : public LocationBase {
public:
  SF_COMPONENT(LocationCar)

  Ref<Animator> locationAnim;              // the spot's animator; "end" when the van leaves
  Ref<Animator> carAnim;                   // optional: the van's doors, "open" and "close"
  Ref<Collider> boxColider;                // the spot's trigger; off once the order is collected
  std::vector<Ref<Transform>> positions;   // cargo places in the van
  float yRange = 0.3f;                     // [Limit: 0..10] [Units: wu] height of one cargo layer
  Ref<UILocation> uiLocation;              // the order panel above the van, one row a line
  Ref<GameObject> goTarget;                // what the camera zooms to when a van arrives
  std::vector<TaskShoping> taskWorks;      // the order lines
  std::map<ItemType, int> taskWoksDoing;   // items loaded so far, per ordered type
  float timeRemain = 540;                  // seconds the order has left
  std::vector<Ref<ItemBase>> items;        // the goods loaded, in loading order
  int current = 0;                         // items loaded (places them)
  int money = 0;                           // pay for the whole order

  static constexpr float kPanelSeconds = 0.5f;
  static constexpr glm::vec3 kPanelUp{1.1f, 1.1f, 1.0f};  // the panel's swell while the player is here
  static constexpr float kCargoSeconds = 0.2f;
  static constexpr float kLeaveSeconds = 1.0f;   // doors closed -> drives off -> spot empty
  static constexpr float kZoomDelaySeconds = 2.0f;
  static constexpr std::string_view kPhoneOrderKey = "ui_phone_order";  // the phone-order screen
  static constexpr int kMaxLineQuantity = 1000;  // [Limit: >= 1] the most a restored line may order

  // ---- the order -----------------------------------------------------------------------
  // Parks a van with this order: lays out the panel, loads again what a restored order
  // had loaded, has the camera show it when asked (a new van) and posts ACTIVE_PHONE_CAR.
  void InitLocationCar(const std::vector<TaskSave>& tasks, int price, int second, bool zoom);
  // Loads one item of an ordered type; an item of a type the order does not list is
  // refused and stays with whoever holds it.
  void PushItem(ItemBase* item) override;
  // The ordered types still short of their amount, in order-line order.
  std::vector<ItemType> GetNeedItems() override;
  // The order collected: the van closes and leaves. True only the first time for an
  // order (the caller pays on true), so a second press while it leaves pays nothing.
  bool CarFinishTask();
  // One entry a line, in order-line order: type, amount, loaded.
  std::vector<TaskSave> GetTaskSave() const;

  // ---- reading -------------------------------------------------------------------------
  int Loaded(ItemType type) const;
  // Every line has at least its amount loaded (an order without lines is complete).
  bool IsComplete() const;
  // Collected (or gone unpaid) and on its way out.
  bool IsLeaving() const { return isLeaving; }
  // A saved order the van can take: known goods, amounts 1..kMaxLineQuantity (0 is
  // allowed too), loaded 0..amount, no goods twice. why says what is wrong otherwise.
  static bool IsOrderValid(const std::vector<TaskSave>& tasks, std::string& why);

  // ---- engine steps --------------------------------------------------------------------
  void OnEnable() override;   // the trigger on; vans never count toward map progress
  void OnDisable() override;  // tweens cancelled, DISABLE_PHONE_CAR
  void Update() override;     // the order's time; at 0 an unpaid van drives off
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

private:
  const TaskShoping* Line(ItemType type) const;
  void Leave();
  void OpenPhoneOrder();
  bool isLeaving = false;
  glm::vec3 panelRestScale{1.0f};
  bool isPanelScaleKnown = false;
  TweenHandle leaveStep;  // the pending step of the departure
};

}  // namespace sf
