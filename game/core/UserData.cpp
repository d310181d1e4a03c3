#include "game/core/UserData.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "game/core/StaticGameData.h"

namespace sf {

SF_RECORD_FIELDS(UserData,
    FIELD(money, AtLeast(0)),
    FIELD(levelStack, AtLeast(0)),
    FIELD(timeBonusSpeedStaff, AtLeast(0)),
    FIELD(timeBonusSpeedMachine, AtLeast(0)),
    FIELD(timeBonusSpeedUser, AtLeast(0)),
    FIELD(timeBonusSpeedShopping, AtLeast(0)),
    FIELD(isOffSound),
    FIELD(isOffMusic),
    FIELD(isRated),
    FIELD(isShowedRateToday),
    FIELD(countShowRate, AtLeast(0)),
    FIELD(isFistOpenApp),
    FIELD(isTutorial),
    FIELD(isWatchedVideo),
    FIELD(indexMapOpen, AtLeast(0)),
    FIELD(dataUpgradeMaps),
    FIELD(timeDayCurrent),
    FIELD(isResetData),
    FIELD(isReceiveGiftFree),
    FIELD(numberReceiveVideoDailyGift, AtLeast(0)),
    FIELD(dataMapProcess),
    FIELD(timeCarPhone),
    FIELD(listPhoneCarSave),
    FIELD(mapCurrent),
    FIELD(isFisrt),
    FIELD(isFisrtOpenAppEventFireBaseDone),
    FIELD(timeShowInter, Between(UserData::kTimeShowInterMin, UserData::kTimeShowInterMax)),
    FIELD(processAbleToShowAds, Between(0, 1)),
    FIELD(isOpenCheckNetwork),
    FIELD(isRateApp));

// The records are created by count, so each of the ten is a default-built PhoneCarSave.
UserData::UserData() : timeDayCurrent(DateTime::Now()), listPhoneCarSave(kPhoneCarRecords) {}

void UserData::ResetDataDailyPack() {
  timeDayCurrent = DateTime::Now();
  numberReceiveVideoDailyGift = 0;
  isResetData = true;
  isReceiveGiftFree = false;
}

namespace {

// Brings one level to the last level of its cost list, with a log line when it was beyond.
void KeepLevel(int& level, size_t tableLength, std::string_view key) {
  // A level may equal the table's length: with 5 costs, level 5 stays and level 6 becomes 5. An
  // empty table brings the level to 0.
  const int last = static_cast<int>(tableLength);
  if (level <= last) return;
  Log::Warning("data_user_key: key \"{}\": level {} is beyond its table; read as {}", key, level, last);
  level = last;
}

// The member pointer chooses the cost list, stack or speed, so one loop serves both tracks of
// staff and machines. Level i belongs to slot i.
void KeepLevels(std::vector<int>& levels, const std::vector<UpgradeData>& slots,
                std::vector<CostUpgrade> UpgradeData::*costs, std::string_view key) {
  const size_t n = std::min(levels.size(), slots.size());  // a slot without a table keeps its level
  for (size_t i = 0; i < n; ++i) KeepLevel(levels[i], (slots[i].*costs).size(), fmt::format("{}[{}]", key, i));
}

}  // namespace

void UserData::KeepLevelsInTables(const StaticGameData& tables) {
  // Only the first player table counts, the same one LoadDataStaticPlayer names as used. Without
  // one, levelStack stays as it is.
  if (tables.playerDataStatics && !tables.playerDataStatics->empty())
    KeepLevel(levelStack, tables.playerDataStatics->front().listUpdateStack.size(), "levelStack");
  if (!tables.mapUpgradeDataStatics) return;
  const auto& maps = *tables.mapUpgradeDataStatics;
  // Saved maps beyond the last design table are left untouched, as are tables the profile has no
  // entry for yet.
  for (size_t m = 0; m < std::min(dataUpgradeMaps.size(), maps.size()); ++m) {
    MapDataUpgradeSave& save = dataUpgradeMaps[m];
    const std::string at = fmt::format("dataUpgradeMaps[{}].", m);
    // Staff levels are matched with dataUpgradeWorks and machine levels with dataUpgradeMachines;
    // a mixed-up pair would cut levels by the wrong table.
    KeepLevels(save.levelStackStaffs, maps[m].dataUpgradeWorks, &UpgradeData::listUpdateStack, at + "levelStackStaffs");
    KeepLevels(save.levelSpeedStaffs, maps[m].dataUpgradeWorks, &UpgradeData::listUpdateSpeed, at + "levelSpeedStaffs");
    KeepLevels(save.levelStackMachines, maps[m].dataUpgradeMachines, &UpgradeData::listUpdateStack,
               at + "levelStackMachines");
    KeepLevels(save.levelSpeedMachines, maps[m].dataUpgradeMachines, &UpgradeData::listUpdateSpeed,
               at + "levelSpeedMachines");
  }
}

void to_json(nlohmann::ordered_json& j, const UserData& value) { j = WriteRecord(value); }

void UserData::KeepListsInBounds(nlohmann::json& stored) {
  if (!stored.is_object()) return;
  const std::pair<const char*, size_t> bounds[] = {{"dataUpgradeMaps", kMostMaps},
                                                   {"dataMapProcess", kMostMaps},
                                                   {"listPhoneCarSave", kPhoneCarRecords},
                                                   {"timeCarPhone", kPhoneCarRecords}};
  for (const auto& [key, most] : bounds) {
    auto found = stored.find(key);
    if (found == stored.end() || !found->is_array() || found->size() <= most) continue;
    Log::Warning("data_user_key: key \"{}\" holds {} records, more than the game makes; the first {} are read", key,
                 found->size(), most);
    found->erase(found->begin() + static_cast<std::ptrdiff_t>(most), found->end());
  }
}

void UserData::KeepOpenedLocationsOnce() {
  for (size_t m = 0; m < dataMapProcess.size(); ++m) {
    std::vector<int>& opened = dataMapProcess[m].listIndexLocationOpen;
    std::unordered_set<int> seen;
    const size_t before = opened.size();
    opened.erase(std::remove_if(opened.begin(), opened.end(),
                                [&](int i) { return i < 0 || i > kMostLocationIndex || !seen.insert(i).second; }),
                 opened.end());
    if (opened.size() != before)
      Log::Warning("data_user_key: key \"dataMapProcess[{}].listIndexLocationOpen\": {} entries repeat or name no "
                   "location; each location is counted once",
                   m, before - opened.size());
  }
}

void from_json(const nlohmann::json& j, UserData& out) {
  // Saved data is read under its own rules, not those of design tables, and the key stands where a
  // table's file name would.
  ReadRecord(j, out, FieldReader::ForData("data_user_key", ReadRules::SavedData()));
}

}  // namespace sf
