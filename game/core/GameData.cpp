#include "game/core/GameData.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/TextFile.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameConfig.h"
#include "game/core/ScreenHooks.h"
#include "game/services/FirebaseAnalyticsHelper.h"

namespace sf {

REGISTER_COMPONENT(GameData, FIELD(numberReceiveVideoDailyOfferMax, Between(0, 1000)),
                   FIELD(timeBooterHomeUI, Between(0, 86400)),
                   FIELD(distanceTimeBonusMoneyFreeHome, Between(0, 86400)),
                   FIELD(timeCheckActiveBonusBoosterHome, Between(0, 3600)),
                   FIELD(indexShowRateApp, Between(0, 1000)), FIELD(isDeverloper));

namespace {

constexpr double kDeveloperMoney = 1'000'000'000;

// The game state's announcements come from the bus itself, with no parameter.
void PostFromBus(EventID eventID) {
  // The bus passes itself as the sender, so a listener cannot learn from the sender which object
  // caused the change.
  EventDispatcher* bus = EventDispatcher::Instance();
  bus->PostEvent(eventID, bus);
}

// True when a stored moment falls on today's date as the player's clock shows it now:
// the whole date, so the same day of the month a month or a year later is another day.
// A moment taken at another UTC offset (summer time, travel) is first moved to the
// current one.
bool IsSameDateWhereThePlayerIs(const DateTime& moment, const DateTime& now) {
  const DateTime there = moment.kind() != DateTimeKind::Local || now.kind() != DateTimeKind::Local
                             ? moment
                             : moment.AddSeconds((now.offsetMinutes() - moment.offsetMinutes()) * 60.0);
  return there.Year() == now.Year() && there.Month() == now.Month() && there.Day() == now.Day();
}

// Writes a stored profile the game cannot read beside the settings, under the first
// free name of data_user_key.bad, data_user_key.1.bad, ... (an earlier kept text is never
// replaced). The file's path, or none with the reason.
std::optional<std::filesystem::path> KeepProfileAside(std::string_view text, std::string& why) {
  const std::string base(GameData::DATA_USER_KEY);
  constexpr int maxNames = 1000;
  for (int n = 0; n < maxNames; ++n) {
    const std::string name = n == 0 ? base + ".bad" : base + "." + std::to_string(n) + ".bad";
    auto file = DataDir::File(name);
    if (!file) break;
    std::error_code ec;
    if (TextFile::WriteNew(*file, text, &ec)) return *file;
    // Only a taken name is a reason to try the next one. Other errors end the search at once and
    // hand their message back through why.
    if (ec != std::errc::file_exists) {
      why = ec.message();
      return std::nullopt;
    }
  }
  why = "every name up to " + base + "." + std::to_string(maxNames - 1) + ".bad is taken";
  return std::nullopt;
}

}  // namespace

// ---- lifecycle -------------------------------------------------------------------------

void GameData::Awake() { Engine::Current().DontDestroyOnLoad(gameObject()); }

void GameData::Start() { LoadData(); }

void GameData::Update() {
  UpdateTimeBooster();
  if (isDeverloper) UpdateDeveloperKeys();
}

void GameData::OnApplicationPause(bool paused) {
  // A paused app can be ended by the system without a quit call, so the save cannot wait for
  // OnApplicationQuit. The call made on resuming has paused == false and writes nothing.
  if (paused) SaveDataUser();
}

void GameData::OnApplicationQuit() { SaveDataUser(); }

void GameData::UpdateDeveloperKeys() {
  // Acts on the frame a key goes down, not while it is held; a tap that goes down and up
  // between two frames still counts.
  const Input& input = Engine::Current().System<Input>();
  // Both keys work on map 0, and each press opens the next closed slot there.
  if (input.IsKeyDown(Key::S)) UnlockMachine(0);
  if (input.IsKeyDown(Key::A)) UnlockStaff(0);
}

// ---- data ------------------------------------------------------------------------------

void GameData::LoadData() {
  staticData.LoadDataStatic();
  if (!staticData.loadError.empty()) {
    // Playing on with a table missing would hand one map another's prices: the start
    // stops here, before the profile is read, so nothing is saved over it either.
    Log::Error("{}", staticData.loadError);
    Engine::Current().QuitWithError(staticData.loadError);
    return;
  }
  LoadDataUser();
}

void GameData::LoadDataUser() {
  const std::string text = PlayerPrefs::GetString(DATA_USER_KEY);
  isProfileSaveAllowed = true;
  if (text.empty()) {
    userData.isFistOpenApp = false;
  } else {
    try {
      UserData stored;
      nlohmann::json parsed = nlohmann::json::parse(text);
      UserData::KeepListsInBounds(parsed);
      from_json(parsed, stored);
      stored.KeepLevelsInTables(staticData);
      stored.KeepOpenedLocationsOnce();
      userData = std::move(stored);
      if (userData.isFisrtOpenAppEventFireBaseDone) userData.isFisrtOpenAppEventFireBaseDone = false;
    } catch (const std::exception& e) {
      std::string why;
      if (auto kept = KeepProfileAside(text, why)) {
        Log::Notice("The stored profile could not be read ({}); it was kept as {} and a new profile is used",
                    e.what(), kept->string());
      } else {
        // The stored text is all there is of it: this run must not write over it.
        isProfileSaveAllowed = false;
        Log::Notice("The stored profile could not be read ({}) nor kept aside ({}); a new profile is used "
                    "and this session's progress will not be saved over the old one",
                    e.what(), why);
      }
      userData = UserData();
      userData.isFistOpenApp = false;
    }
  }

  OpenMap(0);
  CheckResetDataPhoneCar();

  const DateTime now = DateTime::Now();
  if (IsSameDateWhereThePlayerIs(userData.timeDayCurrent, now)) {
    if (!userData.isResetData) userData.ResetDataDailyPack();
  } else {
    userData.timeDayCurrent = now;
    userData.ResetDataDailyPack();
  }

  timeShowInter = userData.timeShowInter;
  processAbleToShowAds = userData.processAbleToShowAds;
  isOpenCheckNetwork = userData.isOpenCheckNetwork;

  if (Log::isEnabled()) Log::Debug("UserCampaignData2={}", UserDataToJson(userData));

  if (isDeverloper) userData.money = kDeveloperMoney;
}

void GameData::SaveDataUser() { SaveMapAndProfile(false); }

void GameData::SaveDataUserLater() { SaveMapAndProfile(true); }

void GameData::SaveMapAndProfile(bool isLater) {
  uint64_t mapWrite = 0;
  if (saveMapFirst.isConnected() && !saveMapFirst(isLater, mapWrite)) {
    Log::Warning("The profile is not saved: the map save that goes before it was not written");
    return;
  }
  if (isProfileSaveAllowed)
    PlayerPrefs::SetString(DATA_USER_KEY, UserDataToJson(userData));
  else
    Log::Warning("The profile is not saved: the stored one was not read and kept aside first");
  // The other settings are saved either way; the stored profile's text stays as it is.
  if (isLater ? !PlayerPrefs::SaveLater(mapWrite) : !PlayerPrefs::Save())
    Log::Warning("The profile could not be saved: {}", PlayerPrefs::LastProblem());
}

std::string GameData::UserDataToJson(const UserData& data) {
  // ordered_json keeps the keys in the order the conversion adds them, where plain json would sort
  // them by name.
  nlohmann::ordered_json j = data;
  return j.dump();
}

// Makes sure that maps 0 to indexMap have an upgrade record and a progress record. Existing
// records are left alone, so a repeated call adds nothing. With one record present and indexMap 2,
// wanted is 3 and records 1 and 2 are added.
void GameData::OpenMap(int indexMap) {
  if (indexMap < 0) return;
  const size_t wanted = static_cast<size_t>(indexMap) + 1;
  while (userData.dataUpgradeMaps.size() < wanted) {
    const int m = static_cast<int>(userData.dataUpgradeMaps.size());
    MapDataUpgradeSave record;
    const auto& tables = staticData.mapUpgradeDataStatics;
    // The saved lists take their length from the static table: a map with 4 machines gets four
    // levels of 0 and four closed flags. RequestUpdateSlot checks its index against these lengths.
    if (tables && static_cast<size_t>(m) < tables->size()) {
      const MapUpgradeData& map = (*tables)[static_cast<size_t>(m)];
      const size_t machines = map.dataUpgradeMachines.size();
      const size_t works = map.dataUpgradeWorks.size();
      record.levelStackMachines.assign(machines, 0);
      record.levelSpeedMachines.assign(machines, 0);
      record.openMachines.assign(machines, false);
      record.levelStackStaffs.assign(works, 0);
      record.levelSpeedStaffs.assign(works, 0);
      record.openStaffs.assign(works, false);
    } else {
      Log::Warning("Bug OpenMap: no upgrade table for map {}", m);
    }
    // Pushed even when the map has no table: the loop ends only once the list has grown, and the
    // empty record keeps later maps at their own index.
    userData.dataUpgradeMaps.push_back(std::move(record));
  }
  while (userData.dataMapProcess.size() < wanted) userData.dataMapProcess.emplace_back();
}

void GameData::CheckResetDataPhoneCar() {
  const DateTime now = DateTime::Now();
  for (PhoneCarSave& car : userData.listPhoneCarSave) {
    // The limit itself still counts as waiting: with CAR_TIME_WAIT at 600, a van active for 600
    // seconds is kept and one active for 601 is cleared. Its two task lists and its flag are
    // cleared together.
    if (!car.isActive || now.SecondsSince(car.timeActive) <= GameConfig::CAR_TIME_WAIT) continue;
    car.taskWoksDoing.clear();
    car.taskWorks.clear();
    car.isActive = false;
  }
}

MapUpgradeData& GameData::GetDataStaticMap(int indexMap) {
  auto& tables = staticData.mapUpgradeDataStatics;
  if (tables && indexMap >= 0 && static_cast<size_t>(indexMap) < tables->size())
    return (*tables)[static_cast<size_t>(indexMap)];
  Log::Warning("Bug GetDataStaticMap: no upgrade table for map {}", indexMap);
  static MapUpgradeData none;
  // One shared empty value serves as the answer for a map without a table. It is reset on each
  // such call, so nothing a caller wrote into it earlier shows up again.
  none = MapUpgradeData{};
  return none;
}

// ---- upgrades --------------------------------------------------------------------------

void GameData::RequestUpdateMachineStack(int mapCurrent, int indexMachine, int levelCurrent,
                                         UpgradeCallback callback) {
  // The price table, the stored level list and the event are chosen by member pointer, so the four
  // machine and staff requests share the checks and the order of steps in RequestUpdateSlot.
  RequestUpdateSlot(mapCurrent, indexMachine, levelCurrent, callback, &MapUpgradeData::dataUpgradeMachines,
                    &UpgradeData::listUpdateStack, &MapDataUpgradeSave::levelStackMachines, EventID::UPDATE_MACHINE);
}

void GameData::RequestUpdateMachineSpeed(int mapCurrent, int indexMachine, int levelCurrent,
                                         UpgradeCallback callback) {
  RequestUpdateSlot(mapCurrent, indexMachine, levelCurrent, callback, &MapUpgradeData::dataUpgradeMachines,
                    &UpgradeData::listUpdateSpeed, &MapDataUpgradeSave::levelSpeedMachines, EventID::UPDATE_MACHINE);
}

void GameData::RequestUpdateWorkStack(int mapCurrent, int indexWork, int levelCurrent, UpgradeCallback callback) {
  RequestUpdateSlot(mapCurrent, indexWork, levelCurrent, callback, &MapUpgradeData::dataUpgradeWorks,
                    &UpgradeData::listUpdateStack, &MapDataUpgradeSave::levelStackStaffs, EventID::UPDATE_STAFF);
}

void GameData::RequestUpdateWorkSpeed(int mapCurrent, int indexWork, int levelCurrent, UpgradeCallback callback) {
  RequestUpdateSlot(mapCurrent, indexWork, levelCurrent, callback, &MapUpgradeData::dataUpgradeWorks,
                    &UpgradeData::listUpdateSpeed, &MapDataUpgradeSave::levelSpeedStaffs, EventID::UPDATE_STAFF);
}

namespace {

// The money a level costs: its quantity for a money level; a video or free level is
// already paid for when it gets here.
int PriceOf(const CostUpgrade& cost) { return cost.typeCost == TypeCostUpgrade::MONEY ? cost.quantity : 0; }

template <class List>
bool InRange(const List& list, int index) {
  // Valid indexes run from 0 to size - 1, so an empty list accepts none.
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

}  // namespace

// Buys the step from levelCurrent to levelCurrent + 1, where levelCurrent is also the index of the
// price. With money prices 100, 200 and 300 and levelCurrent 1, it costs 200 and the stored level
// becomes 2. A given callback is called once on each path: with false when nothing was changed,
// with true after the money and the level are set.
void GameData::RequestUpdateSlot(int mapCurrent, int index, int levelCurrent, const UpgradeCallback& callback,
                                 SlotList slots, CostList costs, LevelList levels, EventID event) {
  if (!InRange(userData.dataUpgradeMaps, mapCurrent)) {
    Log::Warning("Bug upgrade: no upgrade record for map {}", mapCurrent);
    if (callback) callback(false);
    return;
  }
  MapDataUpgradeSave& record = userData.dataUpgradeMaps[static_cast<size_t>(mapCurrent)];
  const std::vector<UpgradeData>& slotList = GetDataStaticMap(mapCurrent).*slots;
  std::vector<int>& levelList = record.*levels;
  // The order of the tests matters, because the third one indexes slotList and needs the first to
  // have passed. A levelCurrent equal to the number of prices has no next level and is refused
  // here as well.
  if (!InRange(slotList, index) || !InRange(levelList, index) ||
      !InRange(slotList[static_cast<size_t>(index)].*costs, levelCurrent)) {
    Log::Warning("Bug upgrade: slot {} level {} is outside map {}'s tables", index, levelCurrent, mapCurrent);
    if (callback) callback(false);
    return;
  }
  const int price = PriceOf((slotList[static_cast<size_t>(index)].*costs)[static_cast<size_t>(levelCurrent)]);
  // A balance equal to the price is enough, and a video or free level has price 0.
  if (userData.money < price) {
    if (callback) callback(false);
    return;
  }
  UpdateMoney(-price);
  // Written before the callback and the event, since listeners get no value and have to re-read
  // the profile.
  levelList[static_cast<size_t>(index)] = levelCurrent + 1;
  if (callback) callback(true);
  PostFromBus(event);
  AddProcessUpdate(mapCurrent);
}

// Follows the same order as RequestUpdateSlot, but takes its prices from the first player entry
// only and adds nothing to any map's progress.
void GameData::RequestUpdatePlayerStack(int levelCurrent, UpgradeCallback callback) {
  const auto& players = staticData.playerDataStatics;
  if (!players || players->empty() || !InRange(players->front().listUpdateStack, levelCurrent)) {
    Log::Warning("Bug upgrade: player level {} is outside the player table", levelCurrent);
    if (callback) callback(false);
    return;
  }
  const int price = PriceOf(players->front().listUpdateStack[static_cast<size_t>(levelCurrent)]);
  if (userData.money < price) {
    if (callback) callback(false);
    return;
  }
  UpdateMoney(-price);
  userData.levelStack = levelCurrent + 1;
  if (callback) callback(true);
  PostFromBus(EventID::UPDATE_STACK_PLAYER);
}

void GameData::UnlockUpdateMachine(int indexMap, int indexInUpdate) {
  if (!InRange(userData.dataUpgradeMaps, indexMap)) return;
  auto& open = userData.dataUpgradeMaps[static_cast<size_t>(indexMap)].openMachines;
  // An index outside the list is ignored without a log line, and opening an open slot changes
  // nothing.
  if (InRange(open, indexInUpdate)) open[static_cast<size_t>(indexInUpdate)] = true;
}

void GameData::UnlockUpdateStaff(int indexMap, int indexInUpdate) {
  if (!InRange(userData.dataUpgradeMaps, indexMap)) return;
  auto& open = userData.dataUpgradeMaps[static_cast<size_t>(indexMap)].openStaffs;
  if (InRange(open, indexInUpdate)) open[static_cast<size_t>(indexInUpdate)] = true;
}

namespace {

// Opens one slot per call, lowest index first: {true, false, false} becomes {true, true, false}.
// With no closed slot left the list stays as it is.
void OpenFirstLocked(std::vector<bool>& open) {
  for (size_t i = 0; i < open.size(); ++i)
    if (!open[i]) {
      open[i] = true;
      return;
    }
}

}  // namespace

void GameData::UnlockMachine(int indexMap) {
  if (InRange(userData.dataUpgradeMaps, indexMap))
    OpenFirstLocked(userData.dataUpgradeMaps[static_cast<size_t>(indexMap)].openMachines);
}

void GameData::UnlockStaff(int indexMap) {
  if (InRange(userData.dataUpgradeMaps, indexMap))
    OpenFirstLocked(userData.dataUpgradeMaps[static_cast<size_t>(indexMap)].openStaffs);
}

// ---- progress --------------------------------------------------------------------------

void GameData::AddProcessUpdate(int mapCurrent) {
  // Each machine or staff level bought counts as one step towards the map's total in
  // GetProcessMap.
  if (InRange(userData.dataMapProcess, mapCurrent)) userData.dataMapProcess[static_cast<size_t>(mapCurrent)].quantityUpdate += 1;
}

void GameData::AddProcessOpenMap(int mapCurrent, int indexLocation, LocationBase* location) {
  // Tested before the location is added, so the progress of map 0 is measured without this build.
  // A map above 0 turns the switch on at once, and nothing here turns it off again.
  if (!isAbleToShowInterAds) {
    if (mapCurrent > 0 || (mapCurrent == 0 && GetProcessMap(0) >= processAbleToShowAds)) isAbleToShowInterAds = true;
  }
  if (!InRange(userData.dataMapProcess, mapCurrent)) return;
  std::vector<int>& opened = userData.dataMapProcess[static_cast<size_t>(mapCurrent)].listIndexLocationOpen;
  // A location already in the list ends the call, so it adds to progress, is reported and can ask
  // for a rating only the first time.
  for (int i : opened)
    if (i == indexLocation) return;
  opened.push_back(indexLocation);
  SendEventFirebase(mapCurrent, indexLocation, location);
  OpenRateApp(mapCurrent, indexLocation);
}

// Returns the finished share of a map: levels bought plus locations opened, divided by the totals
// in the table. With 3 levels and 2 locations done out of 20 in all, the result is 0.25. The value
// is not capped at 1.
float GameData::GetProcessMap(int mapCurrent) const {
  const auto& targets = staticData.mapProcessStatic;
  if (!InRange(userData.dataMapProcess, mapCurrent) || !targets || !InRange(*targets, mapCurrent)) return 0;
  const MapProcessSave& save = userData.dataMapProcess[static_cast<size_t>(mapCurrent)];
  const MapProcessData& target = (*targets)[static_cast<size_t>(mapCurrent)];
  const int total = target.quantityLocation + target.quantityUpdate;
  // Dividing by a total of 0 would give infinity or NaN, so such a map reports no progress.
  if (total <= 0) {
    Log::Warning("Bug progress: map {} counts no locations nor upgrades", mapCurrent);
    return 0;
  }
  const float done = static_cast<float>(save.quantityUpdate) + static_cast<float>(save.listIndexLocationOpen.size());
  return done / static_cast<float>(total);
}

int GameData::GetMoneyBonusProcess(int mapCurrent) const {
  const auto& targets = staticData.mapProcessStatic;
  if (!targets || !InRange(*targets, mapCurrent)) return 0;
  const float bonus = GetProcessMap(mapCurrent) * static_cast<float>((*targets)[static_cast<size_t>(mapCurrent)].goldBonus);
  // The cast drops the fraction: progress 0.25 with a goldBonus of 150 gives 37.5, and 37 is
  // returned.
  return static_cast<int>(bonus);
}

void GameData::SendEventFirebase(int indexMap, int indexLocation, LocationBase* /*locaiton*/) {
  try {
    // Map 0 and location 12 give the event name Map0_build12.
    FirebaseAnalyticsHelper::LogEvent("Map" + std::to_string(indexMap) + "_build" + std::to_string(indexLocation));
  } catch (...) {
    // Analytics never stops a build.
  }
}

void GameData::OpenRateApp(int mapCurrent, int indexLocaion) {
  if (mapCurrent != 0 || indexLocaion != indexShowRateApp || userData.isRateApp) return;
  if (ScreenHooks::open.isConnected())
    ScreenHooks::open("ui_rate");
  else
    Log::Warning("No screen manager to open ui_rate");
  userData.isRateApp = true;
}

// ---- money and boosters ----------------------------------------------------------------

void GameData::UpdateMoney(int bonnusMoney) {
  // A negative amount takes money away, as the upgrade requests do. No lower bound is kept here,
  // so the caller has to compare the balance first.
  userData.money += bonnusMoney;
  PostFromBus(EventID::UPDATE_MONEY);
}

// Extends the remaining time instead of replacing it: 45 seconds left plus 30 gives 75. The sum is
// tested as well as the added value, because two finite floats can add up to infinity.
void GameData::AddBooster(float& time, float timeBooster) {
  // A value that is no number of seconds never reaches the profile.
  if (!std::isfinite(timeBooster) || !std::isfinite(time + timeBooster)) {
    Log::Warning("A booster of {} seconds is refused", timeBooster);
    return;
  }
  time += timeBooster;
  PostFromBus(EventID::BONUS_BOOSTER);
}

// Each of the four boosters has its own remaining time, so they can run side by side;
// UpdateTimeBooster counts all four down together.
void GameData::BoosterPlayer(float timeBooster) { AddBooster(userData.timeBonusSpeedUser, timeBooster); }
void GameData::BoosterStaff(float timeBooster) { AddBooster(userData.timeBonusSpeedStaff, timeBooster); }
void GameData::BoosterMachine(float timeBooster) { AddBooster(userData.timeBonusSpeedMachine, timeBooster); }
void GameData::BoosterShopping(float timeBooster) { AddBooster(userData.timeBonusSpeedShopping, timeBooster); }

void GameData::UpdateTimeBooster() {
  // With the countdown switched off, neither the timer nor the boosters move, and they keep their
  // remaining time.
  if (!isCountDownSpeedBonus) return;
  timeCount += Time::deltaTime;
  if (timeCount < timeOneSecond) return;
  timeCount = 0;  // the part above one second is dropped
  for (float* time : {&userData.timeBonusSpeedStaff, &userData.timeBonusSpeedMachine, &userData.timeBonusSpeedUser,
                      &userData.timeBonusSpeedShopping}) {
    *time -= timeOneSecond;
    // Stops at 0 so that an ended or unused booster does not sink below it: with a step of 1, 0.4
    // left would become -0.6. No event is posted when a booster ends.
    if (*time <= 0) *time = 0;
  }
}

// ---- settings --------------------------------------------------------------------------

void GameData::SetTimeShowInter(float time) {
  if (!(time >= UserData::kTimeShowInterMin && time <= UserData::kTimeShowInterMax)) {
    Log::Warning("timeShowInter {} is refused (it must be {} to {} s); it stays {}", time,
                 UserData::kTimeShowInterMin, UserData::kTimeShowInterMax, timeShowInter);
    return;
  }
  timeShowInter = time;
  userData.timeShowInter = time;
}

void GameData::SetProcessAbleToShowAds(float rate) {
  if (!(rate >= 0 && rate <= 1)) {
    Log::Warning("processAbleToShowAds {} is refused (it must be 0 to 1); it stays {}", rate, processAbleToShowAds);
    return;
  }
  processAbleToShowAds = rate;
  userData.processAbleToShowAds = rate;
}

void GameData::SetOpenNetwork(bool isOpen) {
  isOpenCheckNetwork = isOpen;
  userData.isOpenCheckNetwork = isOpen;
}

void GameData::SetSoundSetting(bool value) {
  userData.isOffSound = value;
  soundSettingChanged();
}

void GameData::SetMucsicSetting(bool value) {
  userData.isOffMusic = value;
  soundSettingChanged();
}

}  // namespace sf
