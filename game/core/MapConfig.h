#pragma once
// MapConfig: a map's layout table, set on the map scene's game play controller.
// Position i describes the scene's location i and its build spot i.

#include <vector>

#include "engine/assets/FieldList.h"

#include "game/core/MapLocation.h"

namespace sf {

class MapConfig {
public:
  std::vector<MapLocation> locations;
  int indexThiefActive = 0;  // position of the location whose unlock starts thieves
  int indexCarActive = 0;    // position of the location whose unlock starts vans
  int nextMap = -1;          // scene number "Map0{n}" of the next map, -1 for none
  int reward = 0;            // one-time money reward of the map, <= 0 for none
  int moneyBase = 0;         // carried in the table only

  SF_RECORD(MapConfig)
};

}  // namespace sf
