#pragma once
// MapUpgradeData: one map's upgradable slots (table folder "ScripableObjects/MapData").
// The list lengths fix the lengths of the map's level lists in the profile.

#include <vector>

#include "engine/assets/FieldList.h"

#include "game/core/UpgradeData.h"

namespace sf {

class MapUpgradeData {
public:
  int indexMap = 0;                              // 0 for the first map
  std::vector<UpgradeData> dataUpgradeWorks;     // position = staff upgrade index
  std::vector<UpgradeData> dataUpgradeMachines;  // position = machine upgrade index

  SF_RECORD(MapUpgradeData)
};

}  // namespace sf
