/*
 * Sends a lent object back to its pool, at once or a frame after it is disabled.
 */
#include "game/core/PoolItem.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "game/core/PoolManager.h"

namespace sf {

REGISTER_COMPONENT(PoolItem);

void PoolItem::GiveBack() {
  if (PoolManager* pool = _manager.Get()) pool->GiveBackObject(this);
}

void PoolItem::WaitGiveBack() {
  PoolManager* pool = _manager.Get();
  if (!pool) return;
  // Values arrive as parameters because a coroutine copies those into its frame, while captures
  // would die with this local lambda.
  auto later = [](Ref<PoolItem> item, int lending) -> Routine {
    co_await NextFrame();
    if (item && item->isUsing && item->lending == lending && !item->gameObject()->activeInHierarchy())
      item->GiveBack();
  };
  pool->StartRoutine(later(this, lending));
}

void PoolItem::OnDisable() {
  if (isUsing) WaitGiveBack();
}

}  // namespace sf
