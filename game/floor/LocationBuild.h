#pragma once
// LocationBuild: the build spot of a location. It asks money step by step and, when
// paid, builds the location it stands for (goResult). This holds what the map and its
// save file need: the money the spot still asks and the location it builds; paying and
// building are the build spots' own work and come with them.

#include "engine/core/Ref.h"
#include "game/floor/LocationBase.h"

namespace sf {

class LocationBuild : public LocationBase {
public:
  SF_COMPONENT(LocationBuild)

  int money = 0;               // [Limit: -1000000000..1000000000] money the spot still asks; negative: built by video
  Ref<GameObject> goResult;    // the location object it builds

  void SetMoney(int value) { money = value; }
};

}  // namespace sf
