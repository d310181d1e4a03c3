#include "game/floor/ItemBase.h"

#include <algorithm>
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/floor/GamePlayController.h"

namespace sf {

REGISTER_COMPONENT(ItemBase, FIELD(_itemType));

namespace {
const glm::vec3 kOne{1.0f};
glm::quat FromEuler(const glm::vec3& degrees) { return glm::quat(glm::radians(degrees)); }
}  // namespace

// The term 4ht(1 - t) is 0 at both ends and h at the middle. From height 1 to height 3 with h =
// 1.8, the middle lies at 2 + 4 * 1.8 * 0.25 = 3.8.
glm::vec3 ItemBase::Arc(const glm::vec3& a, const glm::vec3& b, float h, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + 4.0f * h * t * (1.0f - t), a.z + (b.z - a.z) * t};
}

float ItemBase::ArcHeight(const glm::vec3& a, const glm::vec3& b) { return std::abs(a.y - b.y) * 0.5f + 0.8f; }

Transform* ItemBase::FlightParent() {
  GamePlayController* controller = GamePlayController::Live();
  return controller ? controller->transItemMove.Get() : nullptr;
}

// The position is set after the parent because vFrom is a world point and must hold whatever the
// parent's own place is.
void ItemBase::BeginFlight(Transform* parent, const glm::vec3& vFrom) {
  if (isMoving) Tween::KillAll(gameObject());
  isMoving = true;
  transform()->SetParent(parent, true);
  transform()->SetPosition(vFrom);
  gameObject()->SetActive(true);
}

void ItemBase::MoveNormal(Transform* tranParent, glm::vec3 vFrom, glm::vec3 vTo, glm::vec3 rTo, float time,
                          EndAction action, Ease easing) {
  BeginFlight(tranParent, vFrom);
  Transform* t = transform();
  Tween::Scale(t, kOne, time);
  Tween::LocalRotate(t, rTo, time);
  Ref<ItemBase> self(this);
  Tween::LocalMove(t, vTo, time).SetEase(easing).OnComplete([self, vTo, action = std::move(action)] {
    if (!self) return;
    self->transform()->SetLocalPosition(vTo);
    // Cleared before the action runs, because the action may start the item's next flight, which
    // sets the flag again.
    self->isMoving = false;
    if (action) action();
  });
}

void ItemBase::MoveParabol(Transform* tranParent, glm::vec3 vFrom, glm::vec3 vTo, glm::vec3 rTo, float time,
                           EndAction action, Ease easing) {
  BeginFlight(tranParent, vFrom);
  Transform* t = transform();
  // Read after BeginFlight, so the start is in the new parent's space, the same space as vTo.
  const glm::vec3 a = t->localPosition();
  const float h = ArcHeight(a, vTo);
  Tween::Scale(t, kOne, time);
  Tween::LocalRotate(t, rTo, time);
  Ref<ItemBase> self(this);
  Tween::Value(gameObject(), 0.0f, 1.0f, time,
               [self, a, vTo, h](float v) {
                 if (self) self->transform()->SetLocalPosition(Arc(a, vTo, h, v));
               })
      .SetEase(easing)
      .OnComplete([self, vTo, action = std::move(action)] {
        if (!self) return;
        self->transform()->SetLocalPosition(vTo);
        self->isMoving = false;
        if (action) action();
      });
}

void ItemBase::MoveParabolGlobal(Transform* tranTarget, glm::vec3 vFrom, float time, EndAction action,
                                 Ease easing) {
  BeginFlight(FlightParent(), vFrom);
  Transform* t = transform();
  const glm::vec3 a = t->position();
  // The arc follows the target; where it was last seen stands in for one that went away.
  auto last = std::make_shared<glm::vec3>(tranTarget ? tranTarget->position() : a);
  // The height is fixed at the start; while the target moves, only the end point of the arc
  // follows it.
  const float h = ArcHeight(a, *last);
  Tween::Scale(t, kOne, time);
  // The target's world rotation is used as a local one, which agrees while the flight parent is
  // not turned. It is read once; the landing below sets the final rotation.
  Tween::LocalRotate(t, tranTarget ? tranTarget->rotation() : t->localRotation(), time);
  Ref<ItemBase> self(this);
  Ref<Transform> target(tranTarget);
  Tween::Value(gameObject(), 0.0f, 1.0f, time,
               [self, target, a, h, last](float v) {
                 if (!self) return;
                 if (target) *last = target->position();
                 self->transform()->SetPosition(Arc(a, *last, h, v));
               })
      .SetEase(easing)
      .OnComplete([self, target, action = std::move(action)] {
        if (!self) return;
        // Without a target the item stays under the flight parent at the last point seen, and the
        // end action still runs.
        if (target) {
          Transform* t = self->transform();
          t->SetParent(target.Get(), false);
          t->SetLocalPosition(glm::vec3(0.0f));
          t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
          t->SetLocalScale(kOne);
        }
        self->isMoving = false;
        if (action) action();
      });
}

void ItemBase::MoveParabolGlobal(glm::vec3 vFrom, glm::vec3 vTo, glm::vec3 eulerTarget, float time,
                                 EndAction action, Ease easing) {
  BeginFlight(FlightParent(), vFrom);
  Transform* t = transform();
  const glm::vec3 a = t->position();
  const float h = ArcHeight(a, vTo);
  Tween::Scale(t, kOne, time);
  Tween::LocalRotate(t, FromEuler(eulerTarget), time);
  Ref<ItemBase> self(this);
  Tween::Value(gameObject(), 0.0f, 1.0f, time,
               [self, a, vTo, h](float v) {
                 if (self) self->transform()->SetPosition(Arc(a, vTo, h, v));
               })
      .SetEase(easing)
      .OnComplete([self, action = std::move(action)] {
        if (!self) return;
        self->isMoving = false;
        if (action) action();
      });
}

// An item can be switched off in mid-flight. The flag must not survive that, or the item would
// count as flying the next time it is used.
void ItemBase::OnDisable() {
  isMoving = false;
  Tween::KillAll(gameObject());
  PoolItem::OnDisable();
}

void ItemBase::OnDestroy() { Tween::KillAll(gameObject()); }

}  // namespace sf
