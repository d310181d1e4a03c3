#pragma once
// MapProcessSave: one map's progress in the profile.

#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/DateTime.h"

namespace sf {

class MapProcessSave {
public:
  std::vector<int> listIndexLocationOpen;  // locations counted as built, each once
  int quantityUpdate = 0;                  // [Limit: >= 0] upgrades bought on the map
  // Last welcome-back reward; the "never" date (GameConfig::defaultDate) by default.
  DateTime timeReceive = DateTime::FromCalendar(2020, 7, 7);

  SF_RECORD(MapProcessSave)
};

}  // namespace sf
