#pragma once
// MapLocation: the design entry of one location of a map. locationType, humanType,
// index and isUnlock are labels only; live locations carry their own kind and the map
// save says what is unlocked.

#include <vector>

#include "engine/assets/FieldList.h"

#include "game/core/HumanType.h"
#include "game/core/ItemType.h"
#include "game/core/LocationType.h"
#include "game/core/TypeZoom.h"

namespace sf {

class MapLocation {
public:
  LocationType locationType = LocationType::NONE;
  HumanType humanType = HumanType::NONE;
  int index = 0;
  bool isUnlock = false;
  ItemType productUnlock = ItemType::NONE;  // goods put on sale by this unlock (NONE/ALL: none)
  TypeZoom zoomAction = TypeZoom::NONE;     // camera action over the revealed build spots
  int priceUnlock = 0;                      // money price of building it
  int activeCustomer = 0;                   // extra customers once unlocked
  std::vector<int> locationUnlocks;         // positions whose build spots appear

  SF_RECORD(MapLocation)
};

}  // namespace sf
