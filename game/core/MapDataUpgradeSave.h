#pragma once
// MapDataUpgradeSave: one map's upgrade state in the profile. Every list is as long as
// the map's static slot list (GameData::OpenMap sizes them) and is indexed by slot
// position.

#include <vector>

#include "engine/assets/FieldList.h"

namespace sf {

class MapDataUpgradeSave {
public:
  // Each level: [Limit: 0..length of the slot's cost list].
  std::vector<int> levelStackStaffs;
  std::vector<int> levelSpeedStaffs;
  std::vector<int> levelStackMachines;
  std::vector<int> levelSpeedMachines;
  std::vector<bool> openStaffs;    // slot unlocked on the map
  std::vector<bool> openMachines;  // slot unlocked on the map

  SF_RECORD(MapDataUpgradeSave)
};

}  // namespace sf
