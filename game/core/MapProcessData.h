#pragma once
// MapProcessData: one map's progress targets (kept in
// "ScripableObjects/MapData/ProcessMap"). quantityLocation + quantityUpdate is the
// denominator of map progress and must be positive.

#include "engine/assets/FieldList.h"

namespace sf {

class MapProcessData {
public:
  int indexMap = 0;
  int quantityLocation = 0;  // countable locations of the map
  int quantityUpdate = 0;    // upgrades that count toward progress
  int goldBonus = 0;         // money paid at 100 % progress

  SF_RECORD(MapProcessData)
};

}  // namespace sf
