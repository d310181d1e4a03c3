#include "game/core/PoolManager.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sf {

REGISTER_COMPONENT(PoolManager, FIELD(prefab), FIELD(hidePosition), FIELD(amountFirst, Between(0, 10000)));

void PoolManager::Start() {
  // Counts items already made by earlier borrowing. The break matters: a failed copy adds nothing
  // to the pool, so the loop would never end.
  while (static_cast<int>(pool.size()) < amountFirst) {
    GameObject* copy = CreateObject();
    if (!copy) break;
    // isUsing is still false here, so OnDisable queues no return.
    copy->SetActive(false);
  }
}

GameObject* PoolManager::CreateObject() {
  if (!prefab) {
    Log::Error("Pool '{}' has no template to copy", name());
    return nullptr;
  }
  GameObject* copy = Instantiate(prefab, nullptr, hidePosition, prefab->rotation());
  if (!copy) return nullptr;
  PoolItem* item = copy->GetComponent<PoolItem>();
  if (!item) {
    // A copy that cannot find its way back would leak into the scene one borrow at a time.
    Log::Error("Pool '{}': template '{}' has no PoolItem, nothing can be pooled", name(), prefab.path());
    Engine::Current().Destroy(copy);
    return nullptr;
  }
  copy->name += std::to_string(count);
  ++count;
  copy->transform()->SetParent(transform(), true);
  copy->transform()->SetLocalPosition(hidePosition);
  copy->transform()->SetLocalScale(glm::vec3(1.0f));
  item->_manager = this;
  item->isUsing = false;
  item->poolIndex = pool.size();
  pool.push_back(item);
  return copy;
}

GameObject* PoolManager::BorrowObject() {
  for (; firstIdle < pool.size(); ++firstIdle) {
    const Ref<PoolItem>& item = pool[firstIdle];
    if (item && !item->isUsing) {
      item->isUsing = true;
      ++item->lending;
      return pool[firstIdle++]->gameObject();
    }
  }
  GameObject* copy = CreateObject();
  if (!copy) return nullptr;
  pool.back()->isUsing = true;
  ++pool.back()->lending;
  firstIdle = pool.size();
  return copy;
}

void PoolManager::GiveBackObject(PoolItem* poolItem) {
  if (!poolItem) return;
  poolItem->isUsing = false;  // first, so that being disabled does not send it back again
  if (poolItem->poolIndex < pool.size() && pool[poolItem->poolIndex] == poolItem)
    firstIdle = std::min(firstIdle, poolItem->poolIndex);
  GameObject* object = poolItem->gameObject();
  object->SetActive(false);
  Transform* t = object->transform();
  t->SetParent(transform(), true);
  t->SetLocalPosition(hidePosition);
  t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t->SetLocalScale(glm::vec3(1.0f));
}

void PoolManager::GiveBackObject(GameObject* object) {
  if (object) GiveBackObject(object->GetComponent<PoolItem>());
}

void PoolManager::GiveBackAll() {
  for (const Ref<PoolItem>& item : pool)
    if (item && item->isUsing) GiveBackObject(item.Get());
}

}  // namespace sf
