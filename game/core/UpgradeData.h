#pragma once
// UpgradeData: one upgradable slot of a map, a staff member or a machine. The game uses
// the slot's position in its list, not indexInMap.

#include <string>
#include <vector>

#include "engine/assets/FieldList.h"

#include "game/core/CostUpgrade.h"

namespace sf {

class UpgradeData {
public:
  int indexInMap = 0;                      // the designer's label of the slot
  std::string name;                        // shown in the upgrade list
  std::string icon;                        // picture while open
  std::string iconLock;                    // picture while locked
  std::vector<std::string> iconTaskWorks;  // pictures of the goods the slot works with
  std::vector<CostUpgrade> listUpdateStack;
  std::vector<CostUpgrade> listUpdateSpeed;

  SF_RECORD(UpgradeData)
};

}  // namespace sf
