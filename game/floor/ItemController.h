#pragma once
// ItemController: the map's item pools, one per goods type. Each pool copies the goods'
// template "Item/0{value}{NAME}" ("Item/03KHOAI_TAY"); a goods type without a template
// is pictured as money and reported ("Bug_MissingItem"). Items are lent from and given
// back to these pools; none is created or destroyed during play once its pool exists.

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/core/ItemType.h"

namespace sf {

class ItemBase;
class PoolManager;

class ItemController : public LiveInstance<ItemController> {
public:
  SF_COMPONENT(ItemController)

  static constexpr int kAmountFirst = 2;  // copies each new pool makes at once

  std::map<ItemType, Ref<PoolManager>> _dictPools;

  // ---- pools ---------------------------------------------------------------------------
  // Money and box pools, then one for each type of the list, in order.
  void InitItemPool(const std::vector<ItemType>& items);
  // A pool for the type unless it has one (nothing for NONE and ALL).
  void InitItemPool(ItemType itemType);
  // An inactive item of the type from its pool (made on demand), or nullptr (reported
  // as "Bug_BrrowItem") when none can be had.
  ItemBase* BorrowItem(ItemType itemType);
  // The pool of the type, or nullptr.
  PoolManager* Pool(ItemType itemType) const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace sf
