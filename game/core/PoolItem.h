#pragma once
// PoolItem: carried by every pooled object; knows the pool it came from. A lent item
// that gets disabled (say its holder is switched off) goes back to its pool one frame
// later.

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {

class PoolManager;

class PoolItem : public Component {
public:
  SF_COMPONENT(PoolItem)

  bool isUsing = false;       // lent out
  Ref<PoolManager> _manager;  // the pool that made it; empty for an object no pool made
  int lending = 0;            // counts the times the pool lent it; names the current lending
  size_t poolIndex = 0;       // its place in the pool's list of copies

  // Returns to the own pool now; nothing without a pool.
  void GiveBack();
  // Returns to the own pool on the next frame, through a routine of the pool (the item
  // itself may be inactive and cannot run routines), if by then it is still lent by the
  // same lending and still inactive: an item given back and lent again within the frame,
  // or switched back on with its holder, stays where it is.
  void WaitGiveBack();

  void OnDisable() override;
};

}  // namespace sf
