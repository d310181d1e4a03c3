#pragma once
// UserData: the player profile. One per installation, held by GameData::userData and
// stored as one JSON object under GameData::DATA_USER_KEY. Fields are in stored order.

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/FieldList.h"
#include "engine/core/DateTime.h"
#include "game/core/MapDataUpgradeSave.h"
#include "game/core/MapProcessSave.h"
#include "game/core/PhoneCarSave.h"

namespace sf {

class StaticGameData;

class UserData {
public:
  // A new profile: ten van-order records, taken now.
  UserData();

  // Bounds of the interstitial interval, stored or remote: shorter would ask for an ad
  // every few frames.
  static constexpr float kTimeShowInterMin = 10;     // seconds
  static constexpr float kTimeShowInterMax = 86400;  // seconds

  double money = 0;                   // [Limit: >= 0] changed only through GameData::UpdateMoney
  int levelStack = 0;                 // [Limit: 0..length of the player's cost list] stack level
  float timeBonusSpeedStaff = 0;      // [Limit: >= 0] [Units: s] left of each booster
  float timeBonusSpeedMachine = 0;    // [Limit: >= 0] [Units: s]
  float timeBonusSpeedUser = 0;       // [Limit: >= 0] [Units: s]
  float timeBonusSpeedShopping = 0;   // [Limit: >= 0] [Units: s]
  bool isOffSound = false;
  bool isOffMusic = true;             // a new profile starts with music off
  bool isRated = false;               // stored only
  bool isShowedRateToday = false;     // stored only
  int countShowRate = 0;              // [Limit: >= 0] stored only
  bool isFistOpenApp = true;          // false once the game started without a profile
  bool isTutorial = false;            // stored only
  bool isWatchedVideo = false;        // stored only
  int indexMapOpen = 0;               // [Limit: >= 0] stored only
  std::vector<MapDataUpgradeSave> dataUpgradeMaps;  // position = map index
  DateTime timeDayCurrent;            // last daily reset
  bool isResetData = false;           // true from the first daily reset on
  bool isReceiveGiftFree = false;     // today's free gift taken
  int numberReceiveVideoDailyGift = 0;  // [Limit: >= 0] video gifts taken today
  std::vector<MapProcessSave> dataMapProcess;       // position = map index
  std::optional<std::vector<float>> timeCarPhone;   // stored only; absent is null
  std::vector<PhoneCarSave> listPhoneCarSave;       // van-order records
  int mapCurrent = 0;                 // map being played, 0 for scene "Map01"
  bool isFisrt = false;               // stored only
  bool isFisrtOpenAppEventFireBaseDone = true;  // cleared whenever a stored profile is read
  float timeShowInter = 90;           // [Limit: 10..86400] [Units: s] between timed interstitials
  float processAbleToShowAds = 0.07f; // [Limit: 0..1] first-map progress from which interstitials show
  bool isOpenCheckNetwork = false;    // connectivity check switched on
  bool isRateApp = false;             // the rating dialog was offered

  static constexpr int kPhoneCarRecords = 10;
  // The most a stored list holds, by what the game can make of it: a record per map (map
  // indexes are 0 to 98), the van-order records, the locations a map counts as built.
  static constexpr size_t kMostMaps = 99;
  static constexpr int kMostLocationIndex = 999;

  // ---- daily reset ---------------------------------------------------------------------
  // Starts a new day now: counters of daily gifts back to zero.
  void ResetDataDailyPack();

  // ---- reading -------------------------------------------------------------------------
  // Brings upgrade levels beyond the design tables back to each table's last level, with
  // one log line each (the reader has already kept every count and timer >= 0).
  void KeepLevelsInTables(const StaticGameData& tables);
  // Cuts the stored text's lists to what the game can make (kMostMaps records per map
  // list, kPhoneCarRecords van orders and times) before it is read, so that a profile
  // padded with records costs no more to load than a real one; one log line each.
  static void KeepListsInBounds(nlohmann::json& stored);
  // Each map's built locations once each, within 0..kMostLocationIndex.
  void KeepOpenedLocationsOnce();

  SF_RECORD(UserData)
};

// The stored form: members in field order. Reading follows the rules of saved data
// (FieldReader.h); a text that is no profile throws.
void to_json(nlohmann::ordered_json& j, const UserData& value);
void from_json(const nlohmann::json& j, UserData& out);

}  // namespace sf
