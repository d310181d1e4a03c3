#pragma once
// PoolManager: a pool of ready-made copies of one template (goods, boxes, money bundles).
// Copies are lent and given back instead of being created and destroyed during play;
// the earliest idle copy is always lent first, and the pool grows when all are lent.
// Copies live as long as the pool's object.

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/PoolItem.h"

namespace sf {

class GameObject;

class PoolManager : public Component {
public:
  SF_COMPONENT(PoolManager)

  TemplateRef prefab;                 // the template copied; its root carries a PoolItem
  std::vector<Ref<PoolItem>> pool;    // every copy made, lent or not, in creation order
  glm::vec3 hidePosition{0.0f};       // local position of idle copies under the pool
  int amountFirst = 0;                // [Limit: 0..10000] copies made when the pool starts
  int count = 1;                      // number appended to the next copy's name

  // ---- lending -------------------------------------------------------------------------
  // The first idle copy (or a new one), marked lent and returned as it is: inactive when
  // it was idle. The caller places and activates it. nullptr when the template is unusable.
  GameObject* BorrowObject();
  template <class T>
  T* BorrowObject() {
    GameObject* object = BorrowObject();
    return object ? object->GetComponent<T>() : nullptr;
  }
  // Takes a copy back: idle, inactive, parked at hidePosition under the pool. Copies
  // become idle only through here (the pool looks for idle copies from the earliest one
  // given back).
  void GiveBackObject(PoolItem* poolItem);
  void GiveBackObject(GameObject* object);
  void GiveBackAll();
  // A new idle copy (used internally; does not change the copy's active state).
  GameObject* CreateObject();

  void Start() override;

private:
  size_t firstIdle = 0;  // every copy before this index is lent or gone
};

}  // namespace sf
