#pragma once
// MapProcessSave: one map's progress in the profile.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/DateTime.h"

namespace sf {

class MapProcessSave {
public:
  std::vector<int> listIndexLocationOpen;  // locations counted as built, each once
  int quantityUpdate = 0;                  // upgrades bought on the map
  // Last welcome-back reward; the "never" date (GameConfig::defaultDate) by default.
  DateTime timeReceive = DateTime::FromCalendar(2020, 7, 7);
};

void to_json(nlohmann::ordered_json& j, const MapProcessSave& value);
void from_json(const nlohmann::json& j, MapProcessSave& out);

}  // namespace sf
