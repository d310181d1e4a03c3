#pragma once
// GameData: the long-lived game state. Holds the design tables and the player profile
// class-wide, loads them when it starts in the loading scene, saves the profile when
// the application pauses or quits, and keeps the economy rules: upgrades, slot
// unlocks, map progress, money, boosters, the rating dialog and the interstitial gate.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Hook.h"
#include "game/core/EventID.h"
#include "game/core/MapUpgradeData.h"
#include "game/core/Singleton.h"
#include "game/core/StaticGameData.h"
#include "game/core/UserData.h"

namespace sf {

class LocationBase;

class GameData : public Singleton<GameData> {
public:
  SF_COMPONENT(GameData)

  static constexpr std::string_view DATA_USER_KEY = "data_user_key";

  // ---- class-wide state ----------------------------------------------------------------
  static inline StaticGameData staticData;  // filled by LoadData
  static inline UserData userData;          // replaced when a stored profile is read
  // The sound or music switch changed (SetSoundSetting, SetMucsicSetting); the sound
  // controller connects it while it lives.
  static inline Hook<void()> soundSettingChanged;
  // Writes the live map's save; connected by the map's controller while it lives. Every
  // profile save calls it first and waits for it: a cut between the two files then
  // leaves the map ahead of the profile (builds kept, money not yet taken), never money
  // spent on builds the map lost. False when the map could not be written: the profile
  // is not written either. isLater: the map's write is queued off the main thread
  // (TextFile::WriteLater) and its number goes to queued (0: nothing queued).
  static inline Hook<bool(bool isLater, uint64_t& queued)> saveMapFirst;

  // ---- live settings (the loading scene may override the public ones) ------------------
  int numberReceiveVideoDailyOfferMax = 5;  // [Limit: 0..1000] video gifts a day
  bool isCountDownSpeedBonus = false;       // boosters run down; set when a map starts
  float timeCount = 0;                      // seconds toward the next booster tick
  static constexpr float timeOneSecond = 1.0f;  // seconds, one booster tick
  bool isAbleToShowInterAds = false;        // timed interstitials may start; stays true
  float timeBooterHomeUI = 300;             // [Limit: 0..86400] [Units: s] a home-screen booster lasts
  float distanceTimeBonusMoneyFreeHome = 120;  // [Limit: 0..86400] [Units: s] handed to the home screen
  float timeCheckActiveBonusBoosterHome = 3;   // [Limit: 0..3600] [Units: s] between booster-offer checks
  int indexShowRateApp = 15;                // [Limit: 0..1000] first-map location whose build asks for a rating
  float processAbleToShowAds = 0.07f;       // from the profile / remote configuration
  float timeShowInter = 90;                 // seconds, from the profile / remote configuration
  bool isOpenCheckNetwork = false;          // from the profile / remote configuration
  bool isDeverloper = false;                // developer mode

  // ---- derived flags -------------------------------------------------------------------
  bool isBonusSpeedStaff() const { return userData.timeBonusSpeedStaff > 0; }
  bool isBonusSpeedMachine() const { return userData.timeBonusSpeedMachine > 0; }
  bool isBonusSpeedUser() const { return userData.timeBonusSpeedUser > 0; }
  bool isBonusSpeedCustomer() const { return userData.timeBonusSpeedShopping > 0; }

  // ---- lifecycle -----------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // ---- data ----------------------------------------------------------------------------
  // Static tables, then the profile. Tables that cannot be played with stop the start
  // (the engine quits with StaticGameData::loadError) and the profile is not read.
  void LoadData();
  void LoadDataUser();
  // Writes the live map's save and then the profile, at once (pause, quit, map change).
  void SaveDataUser();
  // The same off the main thread, for the saves taken while playing: the profile's write
  // waits for the map's and is skipped when the map's did not reach the disk.
  void SaveDataUserLater();
  // Makes sure the profile has the per-map records up to map indexMap.
  void OpenMap(int indexMap);
  // Expires active van-order records older than GameConfig::CAR_TIME_WAIT.
  void CheckResetDataPhoneCar();
  // The static upgrade table of the map.
  MapUpgradeData& GetDataStaticMap(int indexMap);

  // ---- upgrades (callback: true on success; false when money is short or the slot or
  // level lies outside the tables, which changes nothing) -------------------------------
  using UpgradeCallback = std::function<void(bool)>;
  void RequestUpdateMachineStack(int mapCurrent, int indexMachine, int levelCurrent, UpgradeCallback callback = {});
  void RequestUpdateMachineSpeed(int mapCurrent, int indexMachine, int levelCurrent, UpgradeCallback callback = {});
  void RequestUpdateWorkStack(int mapCurrent, int indexWork, int levelCurrent, UpgradeCallback callback = {});
  void RequestUpdateWorkSpeed(int mapCurrent, int indexWork, int levelCurrent, UpgradeCallback callback = {});
  void RequestUpdatePlayerStack(int levelCurrent, UpgradeCallback callback = {});
  void UnlockUpdateMachine(int indexMap, int indexInUpdate);
  void UnlockUpdateStaff(int indexMap, int indexInUpdate);
  // Developer shortcuts: unlock the first locked slot.
  void UnlockMachine(int indexMap);
  void UnlockStaff(int indexMap);

  // ---- progress ------------------------------------------------------------------------
  void AddProcessUpdate(int mapCurrent);
  // Every location reports here when it becomes active; each counts once.
  void AddProcessOpenMap(int mapCurrent, int indexLocation, LocationBase* location);
  // Share of the map built and upgraded; not capped at 1.
  float GetProcessMap(int mapCurrent) const;
  // Progress times the map's goldBonus, truncated; not capped.
  int GetMoneyBonusProcess(int mapCurrent) const;
  void SendEventFirebase(int indexMap, int indexLocation, LocationBase* locaiton);
  void OpenRateApp(int mapCurrent, int indexLocaion);

  // ---- money and boosters --------------------------------------------------------------
  void UpdateMoney(int bonnusMoney);
  void BoosterPlayer(float timeBooster);
  void BoosterStaff(float timeBooster);
  void BoosterMachine(float timeBooster);
  void BoosterShopping(float timeBooster);
  // Counts boosters down by one second per second of play.
  void UpdateTimeBooster();

  // ---- settings ------------------------------------------------------------------------
  // The pacing values from remote configuration, kept in the profile. A value outside
  // its bounds (an interval of 10 to 86400 s, a share of 0 to 1) is refused with one log
  // line and the stored one stays.
  void SetTimeShowInter(float time);
  void SetProcessAbleToShowAds(float rate);
  void SetOpenNetwork(bool isOpen);
  void SetSoundSetting(bool value);
  void SetMucsicSetting(bool value);

  // ---- stored form ---------------------------------------------------------------------
  // The profile's JSON text as saved.
  static std::string UserDataToJson(const UserData& data);

private:
  // The stored profile may be written over: this GameData has read it (or found none),
  // and kept it aside first when it could not be read. A profile that was never read,
  // or could not be kept, is never replaced by SaveDataUser.
  bool isProfileSaveAllowed = false;

  void SaveMapAndProfile(bool isLater);

  void AddBooster(float& time, float timeBooster);
  using LevelList = std::vector<int> MapDataUpgradeSave::*;
  using CostList = std::vector<CostUpgrade> UpgradeData::*;
  using SlotList = std::vector<UpgradeData> MapUpgradeData::*;
  void RequestUpdateSlot(int mapCurrent, int index, int levelCurrent, const UpgradeCallback& callback,
                         SlotList slots, CostList costs, LevelList levels, EventID event);
  void UpdateDeveloperKeys();
};

}  // namespace sf

// The profile is read once at start (LoadDataUser): a stored profile replaces the
// default one list by list, then map 0's records are made sure of, old van orders
// expire and the daily reset runs when the date changed (or has never run).
// A stored text that is not a profile is kept aside in the data directory
// (data_user_key.bad, or the first free data_user_key.N.bad), said once on standard
// error, and a new profile is used. When it cannot be kept aside, the session goes on
// with a new profile but never saves over the stored text, so nothing the player had is
// overwritten.
