#pragma once
// ItemBase: one pooled piece of goods (a potato, a box, a money bundle). Items rest in
// the slots of stacks and fly between them along short arcs; a flight in progress sets
// isMoving, and items in flight are never handed out of a stack.
//
// Every flight takes an end action (may be empty) and an easing curve; the floor always
// passes Ease::InSine. Starting a flight on an item that is already flying cancels the
// first one: its tweens stop and its end action never runs.

#include <functional>

#include <glm/glm.hpp>

#include "engine/tween/Ease.h"
#include "game/core/ItemType.h"
#include "game/core/PoolItem.h"

namespace sf {

class Transform;

class ItemBase : public PoolItem {
public:
  SF_COMPONENT(ItemBase)

  ItemType _itemType = ItemType::NONE;  // the goods this item is; set on the template
  bool isMoving = false;                // a flight is running

  using EndAction = std::function<void()>;

  // ---- flights -------------------------------------------------------------------------
  // Straight into tranParent's space: from world point vFrom to local point vTo, turning
  // to the local angles rTo (degrees).
  void MoveNormal(Transform* tranParent, glm::vec3 vFrom, glm::vec3 vTo, glm::vec3 rTo, float time,
                  EndAction action, Ease easing);
  // An arc into tranParent's space; the arc is drawn in the parent's space, so it moves
  // with the parent.
  void MoveParabol(Transform* tranParent, glm::vec3 vFrom, glm::vec3 vTo, glm::vec3 rTo, float time,
                   EndAction action, Ease easing);
  // An arc in world space that bends toward a moving target and ends as its child, at
  // its origin.
  void MoveParabolGlobal(Transform* tranTarget, glm::vec3 vFrom, float time, EndAction action, Ease easing);
  // An arc between two world points; the item stays where it lands, under the map's
  // flight parent.
  void MoveParabolGlobal(glm::vec3 vFrom, glm::vec3 vTo, glm::vec3 eulerTarget, float time, EndAction action,
                         Ease easing);

  // ---- the arc -------------------------------------------------------------------------
  // The point at share t (0..1, clamped) of the arc from a to b that peaks h above the
  // straight line half-way.
  static glm::vec3 Arc(const glm::vec3& a, const glm::vec3& b, float h, float t);
  // The arc height of a flight between these points: half the height difference + 0.8.
  static float ArcHeight(const glm::vec3& a, const glm::vec3& b);

  // ---- lifecycle -----------------------------------------------------------------------
  void OnDisable() override;
  void OnDestroy() override;

private:
  // Cancels a running flight, marks the new one and places the item at vFrom under parent.
  void BeginFlight(Transform* parent, const glm::vec3& vFrom);
  // The parent of items between stacks (the map's transItemMove), or none (the world).
  static Transform* FlightParent();
};

}  // namespace sf
