#pragma once
// PhoneCarSave: a van-order record of the profile. The running van order lives in the
// map save file; these records are only kept and expired.

#include <map>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/DateTime.h"
#include "game/core/ItemType.h"
#include "game/core/TaskShoping.h"

namespace sf {

class PhoneCarSave {
public:
  std::vector<TaskShoping> taskWorks;     // a line whose goods are no ItemType is dropped
  std::map<ItemType, int> taskWoksDoing;  // [Limit: >= 0] by ItemType member name; unknown keys dropped
  // The "never" date (GameConfig::defaultDate) by default.
  DateTime timeActive = DateTime::FromCalendar(2020, 7, 7);
  bool isActive = false;

  SF_RECORD(PhoneCarSave)
};

}  // namespace sf
