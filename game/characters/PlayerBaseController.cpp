/*
 * Manages a character's carried goods, its animation trigger and the locations it is touching. The
 * lists items and positions run in parallel: the item in slot i rides on anchor i. Pushing fills
 * the lowest free slot, while TakeTop searches from the top and has SortItem close the gap it
 * leaves. Init has to run before the first push, because it creates the slots.
 */
#include "game/characters/PlayerBaseController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Ease.h"
#include "game/core/GameConfig.h"
#include "game/floor/ItemBase.h"
#include "game/floor/LocationBase.h"


namespace sf {

namespace {
constexpr float kFlightSeconds = 0.2f;
}  // namespace

REGISTER_COMPONENT(PlayerBaseController, SF_PLAYER_BASE_FIELDS);

void PlayerBaseController::Init() {
  isInit = true;
  // The list only grows, so running Init again keeps the goods already carried.
  if (items.size() < positions.size()) items.resize(positions.size());
}

void PlayerBaseController::Active(glm::vec3 /*posStart*/) { LoadStats(); }

void PlayerBaseController::LoadStats() {
  speed = speedStart;
  curentMax = stackStart;
}

// ---- animation ---------------------------------------------------------------------------

void PlayerBaseController::PlayAnim(const std::string& anim) {
  // Callers may ask for the same animation every frame, and the animator still gets one trigger
  // per change.
  if (anim == curAnim) return;
  curAnim = anim;
  if (Animator* a = animator.Get()) a->SetTrigger(anim);
}

void PlayerBaseController::SetAnimSpeed(float rate) {
  // A negative rate becomes 0, which holds the clip still and never plays it backwards.
  if (Animator* a = animator.Get()) a->speed = std::max(rate, 0.0f);
}

void PlayerBaseController::PlayAnimMove() { PlayAnim(IsEmpty() ? animMoveTrigger : animMoveCarryTrigger); }

void PlayerBaseController::PlayAnimIdle() { PlayAnim(IsEmpty() ? animIdleTrigger : animIdleCarryTrigger); }

// ---- carried stack -----------------------------------------------------------------------

bool PlayerBaseController::IsFullStack() const {
  const int occupied = static_cast<int>(std::count_if(items.begin(), items.end(), [](const Ref<ItemBase>& i) {
    return static_cast<bool>(i);
  }));
  // Compares with the capacity, not the number of slots: with 6 slots and curentMax 4, the fourth
  // item makes the stack full. A capacity of 0 is full even when empty.
  return occupied >= curentMax;
}

bool PlayerBaseController::IsEmpty() const {
  return std::none_of(items.begin(), items.end(), [](const Ref<ItemBase>& i) { return static_cast<bool>(i); });
}

int PlayerBaseController::GetIndexEmpty() const {
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i]) return static_cast<int>(i);
  return -1;
}

void PlayerBaseController::PushItem(ItemBase* item, int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  // Whatever the slot held is overwritten without going back to its pool, so the caller must pick
  // a free slot.
  items[index] = item;
}

void PlayerBaseController::PushItem(ItemBase* item, Callback callback) {
  if (!item) {
    if (callback) callback();
    return;
  }
  // Only free slots are looked at here, not curentMax. A caller that must respect the capacity has
  // to ask IsFullStack first.
  const int index = GetIndexEmpty();
  Transform* anchor = index >= 0 && index < static_cast<int>(positions.size()) ? positions[index].Get() : nullptr;
  if (!anchor) {
    item->GiveBack();
    if (callback) callback();
    return;
  }
  // The slot is taken before the flight begins, so a second push in the same frame gets the next
  // slot.
  PushItem(item, index);
  item->MoveParabol(anchor, item->transform()->position(), glm::vec3(0.0f), glm::vec3(0.0f), kFlightSeconds,
                    std::move(callback), Ease::InSine);
}

ItemBase* PlayerBaseController::TakeTop(ItemType iType, bool anyType) {
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
    ItemBase* item = items[i].Get();
    // An item in flight is skipped, not waited for, so the one taken may lie below it.
    if (!item || item->isMoving) continue;
    if (!anyType && item->_itemType != iType) continue;
    items[i] = nullptr;
    SortItem();
    return item;
  }
  return nullptr;
}

ItemBase* PlayerBaseController::PopItem() { return TakeTop(ItemType::ALL, true); }

ItemBase* PlayerBaseController::PopItem(ItemType iType) { return TakeTop(iType, false); }

// Keeps e at the lowest free slot and moves each later item down into it. For A, empty, C: at i =
// 2 and e = 1, C moves to slot 1 and e becomes 2.
void PlayerBaseController::SortItem() {
  int e = -1;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (!items[i]) {
      if (e < 0) e = i;
      continue;
    }
    if (e < 0) continue;
    // The item keeps its parent: its anchor moves down into the free place.
    if (i < static_cast<int>(positions.size()) && e < static_cast<int>(positions.size()) && positions[i] &&
        positions[e]) {
      // The two anchors trade both their places and their list entries. Each index therefore keeps
      // its height in the stack, while the moved item stays on the anchor it is already attached
      // to.
      const glm::vec3 at = positions[i]->localPosition();
      positions[i]->SetLocalPosition(positions[e]->localPosition());
      positions[e]->SetLocalPosition(at);
      std::swap(positions[i], positions[e]);
    }
    items[e] = items[i];
    items[i] = nullptr;
    // Slot i has just been emptied, so this search always finds a free slot.
    for (int k = 0; k <= i; ++k)
      if (!items[k]) {
        e = k;
        break;
      }
  }
}

// ---- locations in contact ----------------------------------------------------------------

namespace {
LocationBase* LocationOf(Collider& other) {
  if (!other.CompareTag(GameConfig::TAG_LOCATION)) return nullptr;
  return other.GetComponentInParent<LocationBase>();
}
}  // namespace

void PlayerBaseController::OnTriggerEnter(Collider& other) {
  LocationBase* location = LocationOf(other);
  if (!location) return;
  // Only entering from outside all locations restarts the trade count. Stepping into a second one
  // while still in the first keeps the count running.
  if (locations.empty()) timeCount = 0;
  // There is one entry per trigger entered: a location with two tagged colliders is listed twice.
  locations.push_back(location);
}

void PlayerBaseController::OnTriggerExit(Collider& other) {
  LocationBase* location = LocationOf(other);
  if (!location) return;
  RemoveLocation(location);
}

void PlayerBaseController::RemoveLocation(LocationBase* location) {
  auto it = std::find_if(locations.begin(), locations.end(),
                         [location](const Ref<LocationBase>& l) { return l.Get() == location; });
  // Removes a single entry, so a location entered through two colliders stays listed until both
  // are left.
  if (it != locations.end()) locations.erase(it);
}

}  // namespace sf
