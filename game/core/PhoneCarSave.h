#pragma once
// PhoneCarSave: a van-order record of the profile. The running van order lives in the
// map save file; these records are only kept and expired.

#include <map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/DateTime.h"
#include "game/core/ItemType.h"
#include "game/core/TaskShoping.h"

namespace sf {

class PhoneCarSave {
public:
  std::vector<TaskShoping> taskWorks;
  std::map<ItemType, int> taskWoksDoing;  // stored with ItemType member names as keys
  // The "never" date (GameConfig::defaultDate) by default.
  DateTime timeActive = DateTime::FromCalendar(2020, 7, 7);
  bool isActive = false;
};

void to_json(nlohmann::ordered_json& j, const PhoneCarSave& value);
void from_json(const nlohmann::json& j, PhoneCarSave& out);

}  // namespace sf
