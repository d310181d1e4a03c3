#pragma once
// LocationNone: a staff slot, the place where a hired worker is based. Its levels are
// written to the map save file and read back; hiring the worker is the staff's own work.

#include "game/floor/LocationBase.h"

namespace sf {

class LocationNone : public LocationBase {
public:
  SF_COMPONENT(LocationNone)

  bool isUpdate = false;  // a hiring place with a slot in the map's staff upgrades
  int idUpdate = 0;       // that slot [Limit: 0..1000]
  int stackLevel = 0;  // [Limit: 0..1000]
  int speedLevel = 0;  // [Limit: 0..1000]
};

}  // namespace sf
