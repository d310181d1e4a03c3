#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/services/Analytics.h"
#include "engine/storage/TextFile.h"
#include "game/core/GameData.h"
#include "game/core/ScreenHooks.h"
#include "tests/support/GameDataFixture.h"

namespace sf::test {
namespace {

// ---- the profile ----------------------------------------------------------------------

TEST_F(GameDataTest, FirstStartStoresANewProfileSizedFromMapZero) {
  GameData* data = LoadedGameData();
  data->SaveDataUser();
  PlayerPrefs::Unload();  // read what reached the disk
  const auto j = StoredProfile();
  EXPECT_EQ(j["isFistOpenApp"], false);
  EXPECT_EQ(j["isOffMusic"], true);
  EXPECT_EQ(j["timeShowInter"], 90);
  // Compared as a double on purpose: 0.07f widened to double is about 0.0700000003, so this holds
  // only if the float is written in its short decimal form.
  EXPECT_EQ(j["processAbleToShowAds"].get<double>(), 0.07);
  EXPECT_TRUE(j["timeCarPhone"].is_null());
  EXPECT_EQ(j["listPhoneCarSave"].size(), 10u);
  // The record's lists take their lengths from map 0's tables, two staff slots and three machines,
  // and start locked at level 0.
  ASSERT_EQ(j["dataUpgradeMaps"].size(), 1u);
  const auto& map = j["dataUpgradeMaps"][0];
  EXPECT_EQ(map["levelStackStaffs"], nlohmann::ordered_json({0, 0}));
  EXPECT_EQ(map["levelSpeedStaffs"], nlohmann::ordered_json({0, 0}));
  EXPECT_EQ(map["openStaffs"], nlohmann::ordered_json({false, false}));
  EXPECT_EQ(map["levelStackMachines"], nlohmann::ordered_json({0, 0, 0}));
  EXPECT_EQ(map["levelSpeedMachines"], nlohmann::ordered_json({0, 0, 0}));
  EXPECT_EQ(map["openMachines"], nlohmann::ordered_json({false, false, false}));
  ASSERT_EQ(j["dataMapProcess"].size(), 1u);
  EXPECT_EQ(j["dataMapProcess"][0]["timeReceive"], "2020-07-07T00:00:00");
  EXPECT_EQ(j["isResetData"], true);  // the first start is also the first daily reset
  EXPECT_EQ(j["timeDayCurrent"], "2026-03-05T10:00:00+01:00");
  EXPECT_FLOAT_EQ(data->timeShowInter, 90);
  EXPECT_FLOAT_EQ(data->processAbleToShowAds, 0.07f);
}

TEST_F(GameDataTest, StartSaveStartKeepsTenVanOrdersAndClearsTheFirebaseFlag) {
  LoadedGameData()->SaveDataUser();
  EXPECT_EQ(StoredProfile()["isFisrtOpenAppEventFireBaseDone"], true);
  // Emptying the memory makes the second start depend on the stored text, as a new process would.
  GameData::userData = UserData{};
  LoadedGameData()->SaveDataUser();
  const auto j = StoredProfile();
  // The second load must not add ten new orders to the ten it read.
  EXPECT_EQ(j["listPhoneCarSave"].size(), 10u);
  EXPECT_EQ(j["isFisrtOpenAppEventFireBaseDone"], false);
  EXPECT_EQ(j["dataUpgradeMaps"].size(), 1u);
}

TEST_F(GameDataTest, StoredRemoteValuesBecomeTheLiveOnes) {
  // The three values differ from the defaults a new profile has, so finding them on the component
  // proves they were copied from the stored text.
  StoreProfile(R"({"timeShowInter": 30, "processAbleToShowAds": 0.2, "isOpenCheckNetwork": true})");
  GameData* data = LoadedGameData();
  EXPECT_FLOAT_EQ(data->timeShowInter, 30);
  EXPECT_FLOAT_EQ(data->processAbleToShowAds, 0.2f);
  EXPECT_TRUE(data->isOpenCheckNetwork);
}

TEST_F(GameDataTest, UnreadableProfileIsKeptAsideAndANewOneUsed) {
  const std::filesystem::path logFile = dir / "log.txt";
  // Four ways to fail: text cut off midway, a root that is not an object, a member of the wrong
  // type, and a date that cannot be parsed. One bad member is enough to reject the whole profile.
  const std::string bad[] = {"{\"money\": 5000, \"levelStack\":", "[1, 2]", R"({"money": "lots"})",
                             R"({"timeDayCurrent": "yesterday"})"};
  GameData::staticData.LoadDataStatic();  // its own reports are not part of this
  for (size_t i = 0; i < std::size(bad); ++i) {
    SCOPED_TRACE(bad[i]);
    // Each round starts with no log, so the warning count below belongs to this text alone.
    std::filesystem::remove(logFile);
    StoreProfile(bad[i]);
    GameData::userData = UserData{};
    GameData::userData.money = 77;  // anything left in memory does not survive either
    Log::SetEnabled(true);
    Log::SetFile(logFile.string());
    LoadedGameData();
    Log::SetFile("");
    Log::SetEnabled(false);

    // The kept files stay in the folder from round to round, so the names count up: the first text
    // takes the plain name, the second finds it taken and gets \".1\", the third \".2\".
    const std::string name = i == 0 ? "data_user_key.bad" : "data_user_key." + std::to_string(i) + ".bad";
    EXPECT_EQ(TextFile::Read(dir / name), bad[i]);  // earlier kept texts are not overwritten
    // Neither the 77 left in memory nor the 5000 in the first text may leak into the new profile.
    EXPECT_EQ(GameData::userData.money, 0);
    EXPECT_EQ(GameData::userData.listPhoneCarSave.size(), 10u);
    EXPECT_EQ(GameData::userData.dataUpgradeMaps.size(), 1u);
    EXPECT_FALSE(GameData::userData.isFistOpenApp);

    std::ifstream in(logFile);
    std::stringstream log;
    log << in.rdbuf();
    int warnings = 0;
    for (std::string line; std::getline(log, line);)
      if (line.find("[warning]") != std::string::npos) ++warnings;
    // One warning per rejected profile, and it names the file the text was kept in so that it can
    // be found again.
    EXPECT_EQ(warnings, 1) << log.str();
    EXPECT_NE(log.str().find(name), std::string::npos) << log.str();
  }
}

TEST_F(GameDataTest, AProfileThatCannotBeKeptAsideIsNeverWrittenOverAndThatIsSaid) {
  const std::string bad = R"({"money": 5000, "levelStack": broken)";
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"every .bad name taken", [this] {
         // Together with the loop below this takes the plain name and the numbers 1 to 999, which
         // leaves no name for the copy.
         std::ofstream(dir / "data_user_key.bad") << "older";
         for (int n = 1; n <= 999; ++n) std::ofstream(dir / ("data_user_key." + std::to_string(n) + ".bad")) << n;
       }},
      {"the disk refuses the copy", [] { TextFile::FailWritesAt(TextFile::WriteStep::Sync); }},
  };
  GameData::staticData.LoadDataStatic();
  for (const auto& [what, block] : cases) {
    SCOPED_TRACE(what);
    // Clears the first case's thousand files, so that in the second case a name is free and only
    // the failing write can prevent the copy.
    for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e.path());
    PlayerPrefs::Unload();
    StoreProfile(bad);
    // Blocking comes after the profile is stored; the other way round, the simulated disk failure
    // would hit the setup itself.
    block();
    GameData::userData = UserData{};
    testing::internal::CaptureStderr();
    GameData* data = LoadedGameData();
    const std::string said = testing::internal::GetCapturedStderr();
    // Writing works again before the saves below, so an unchanged profile there is GameData's own
    // refusal and not a disk that still fails.
    TextFile::FailWritesAt(std::nullopt);
    EXPECT_TRUE(said.starts_with("shopfloor: The stored profile could not be read")) << said;
    // A single line break means the player's terminal gets one message, not one per attempted
    // name.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(GameData::userData.money, 0);  // the session goes on with a new profile

    GameData::userData.money = 12;
    PlayerPrefs::SetInt("TUT_INDEX", 3);
    // Both ways of saving are tried, an explicit save and the one on quitting, since either could
    // replace the unreadable text with the new profile.
    data->SaveDataUser();
    data->OnApplicationQuit();
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetString(GameData::DATA_USER_KEY), bad);  // the old text, untouched
    EXPECT_EQ(PlayerPrefs::GetInt("TUT_INDEX"), 3);                   // other settings are saved
    // The first letter tells the cases apart: \"every\" must still find the older file's content,
    // while \"the disk\" must have left no content under that name.
    EXPECT_EQ(TextFile::Read(dir / "data_user_key.bad").value_or(""), std::string(*what == 'e' ? "older" : ""));
  }
}

TEST_F(GameDataTest, AProfilePaddedWithRecordsIsReadToWhatTheGameCanMake) {
  // A record per map for far more maps than there are, more van orders than the game
  // keeps, and a map's built locations listed over and over.
  nlohmann::json profile = {{"money", 7}};
  profile["dataUpgradeMaps"] = nlohmann::json::array();
  profile["dataMapProcess"] = nlohmann::json::array();
  for (int i = 0; i < 20000; ++i) {
    profile["dataUpgradeMaps"].push_back(nlohmann::json::object());
    profile["dataMapProcess"].push_back(nlohmann::json::object());
  }
  profile["dataMapProcess"][0]["listIndexLocationOpen"] = {0, 1, 1, 2, 0, -3, 1000000, 2};
  profile["listPhoneCarSave"] = nlohmann::json::array();
  for (int i = 0; i < 50; ++i) profile["listPhoneCarSave"].push_back(nlohmann::json::object());
  StoreProfile(profile.dump());
  LoadedGameData();
  EXPECT_EQ(GameData::userData.money, 7);
  EXPECT_EQ(GameData::userData.dataUpgradeMaps.size(), UserData::kMostMaps);
  EXPECT_EQ(GameData::userData.dataMapProcess.size(), UserData::kMostMaps);
  EXPECT_EQ(GameData::userData.dataMapProcess[0].listIndexLocationOpen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(GameData::userData.listPhoneCarSave.size(), size_t(UserData::kPhoneCarRecords));
}

TEST_F(GameDataTest, AProfileThisRunHasNotReadIsNeverWritten) {
  StoreProfile(R"({"money": 40})");
  GameData* data = MakeGameData();  // not started: it has read nothing
  GameData::userData.money = 1;
  // Pausing and quitting both save once a profile is loaded. Here they would replace the stored 40
  // with the 1 in memory, so saving has to depend on a completed load.
  data->OnApplicationPause(true);
  data->OnApplicationQuit();
  PlayerPrefs::Unload();
  EXPECT_EQ(StoredProfile()["money"], 40);
}

TEST_F(GameDataTest, DailyResetComparesTheWholeDate) {
  struct Case {
    const char* name;
    WallTime now;
    bool isResetData;
    bool expectReset;
  };
  const Case cases[] = {
      {"same day of the next month", LocalTime(2026, 4, 5), true, true},
      {"same date a year later", LocalTime(2027, 3, 5), true, true},
      {"same date later that day, already reset", LocalTime(2026, 3, 5, 20), true, false},
      {"same day, never reset", LocalTime(2026, 3, 5, 20), false, true},
      {"next day", LocalTime(2026, 3, 6, 8), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock->Set(LocalTime(2026, 3, 5, 9));
    UserData stored;
    stored.isResetData = c.isResetData;
    stored.numberReceiveVideoDailyGift = 3;
    stored.isReceiveGiftFree = true;
    StoreProfile(GameData::UserDataToJson(stored));

    clock->Set(c.now);
    LoadedGameData();
    const UserData& u = GameData::userData;
    if (c.expectReset) {
      EXPECT_EQ(u.numberReceiveVideoDailyGift, 0);
      EXPECT_FALSE(u.isReceiveGiftFree);
      EXPECT_TRUE(u.isResetData);
      EXPECT_EQ(u.timeDayCurrent, DateTime::FromWallTime(c.now));
    } else {
      EXPECT_EQ(u.numberReceiveVideoDailyGift, 3);
      EXPECT_TRUE(u.isReceiveGiftFree);
      EXPECT_EQ(u.timeDayCurrent, stored.timeDayCurrent);
    }
  }
}

TEST_F(GameDataTest, DailyResetComparesDaysAtTheOffsetThePlayerIsAtNow) {
  using namespace std::chrono;
  // The last reset at 23:30 on 5 March at +00:00 is 00:30 on 6 March at +01:00.
  const sys_days march5 = year{2026} / March / 5;
  const DateTime lastReset = DateTime::FromWallTime(WallTime{march5 + hours{23} + minutes{30}, minutes{0}});
  struct Case {
    const char* name;
    WallTime now;
    bool expectReset;
  };
  // The first field is the moment in UTC, the second the offset. 23:45 plus 60 minutes is 00:45 on
  // the 6th, the same day as the last reset seen from there, so nothing is reset; comparing with
  // the 5th as stored would reset. 47 hours is 23:00 on the 6th in UTC, thus midnight on the 7th
  // locally, and resets.
  const Case cases[] = {
      {"same local day after moving an hour east", WallTime{march5 + hours{23} + minutes{45}, minutes{60}}, false},
      {"next local day after moving an hour east", WallTime{march5 + hours{47}, minutes{60}}, true},
      {"same day at the same offset", WallTime{march5 + hours{23} + minutes{50}, minutes{0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData stored;
    stored.timeDayCurrent = lastReset;
    stored.isResetData = true;
    stored.numberReceiveVideoDailyGift = 2;
    StoreProfile(GameData::UserDataToJson(stored));
    clock->Set(c.now);
    LoadedGameData();
    // The stored count of 2 serves as the sign: a reset brings it to 0, otherwise it is read back
    // unchanged.
    EXPECT_EQ(GameData::userData.numberReceiveVideoDailyGift, c.expectReset ? 0 : 2);
  }
}

TEST_F(GameDataTest, VanOrdersExpireAfterTheirWait) {
  UserData stored;
  // One reading dates all three orders, and the load has to see this same time: any later and the
  // order aged exactly 600 s would be past its wait.
  const DateTime now = DateTime::Now();
  auto order = [&](double secondsAgo, bool active) {
    PhoneCarSave car;
    car.isActive = active;
    car.timeActive = now.AddSeconds(-secondsAgo);
    car.taskWorks = {{ItemType::TAO, 2}};
    car.taskWoksDoing = {{ItemType::TAO, 1}};
    return car;
  };
  // The wait is 600 s and must be exceeded: 601 expires, 600 does not. The third is far older but
  // inactive, so its age is not looked at.
  stored.listPhoneCarSave = {order(601, true), order(600, true), order(5000, false)};
  StoreProfile(GameData::UserDataToJson(stored));
  LoadedGameData();
  const auto& cars = GameData::userData.listPhoneCarSave;
  // A stored list keeps its length; it is not filled up to the ten orders a new profile gets.
  ASSERT_EQ(cars.size(), 3u);
  EXPECT_FALSE(cars[0].isActive);
  EXPECT_TRUE(cars[0].taskWorks.empty());
  EXPECT_TRUE(cars[0].taskWoksDoing.empty());
  EXPECT_TRUE(cars[1].isActive);  // exactly the wait: not yet past it
  EXPECT_EQ(cars[1].taskWorks.size(), 1u);
  EXPECT_EQ(cars[2].taskWorks.size(), 1u);  // an inactive record is left alone
}

TEST_F(GameDataTest, OpenMapAppendsMissingRecordsOnlyOnce) {
  GameData* data = LoadedGameData();
  // Map 0 has three machines, so a list of one would show at once if opening a map adjusted older
  // records to the tables.
  GameData::userData.dataUpgradeMaps[0].levelStackMachines = {4};  // a stored record is never resized
  data->OpenMap(1);
  // The reference is to the static profile itself, so the checks after the later calls see its
  // current state.
  const UserData& u = GameData::userData;
  ASSERT_EQ(u.dataUpgradeMaps.size(), 2u);
  ASSERT_EQ(u.dataMapProcess.size(), 2u);
  EXPECT_EQ(u.dataUpgradeMaps[0].levelStackMachines, std::vector<int>{4});
  // Map 1's tables have one staff slot and one machine, so its lists are shorter than map 0's.
  EXPECT_EQ(u.dataUpgradeMaps[1].levelStackStaffs, std::vector<int>{0});
  EXPECT_EQ(u.dataUpgradeMaps[1].openMachines, std::vector<bool>{false});
  // Opening a map again, whether the newest or an earlier one, must find its record and add
  // nothing.
  data->OpenMap(1);
  data->OpenMap(0);
  EXPECT_EQ(u.dataUpgradeMaps.size(), 2u);
  EXPECT_EQ(u.dataMapProcess.size(), 2u);
}

TEST_F(GameDataTest, DeveloperModeGivesABillionWhateverWasStored) {
  StoreProfile(R"({"money": 12})");
  GameData* data = MakeGameData();
  // The flag is set between creating the component and loading, because it is the load that
  // replaces the stored 12.
  data->isDeverloper = true;
  data->LoadData();
  EXPECT_EQ(GameData::userData.money, 1'000'000'000);
}

TEST_F(GameDataTest, StartsOnItsFirstFrameSurvivesMapChangesAndSavesOnPauseAndQuit) {
  StoreProfile(R"({"money": 40})");
  GameData* data = MakeGameData();
  // Creating the component reads nothing yet; the profile arrives with the first frame below.
  EXPECT_EQ(GameData::userData.money, 0);
  Frames();
  EXPECT_EQ(GameData::userData.money, 40);
  EXPECT_EQ(GameData::Instance(), data);

  // The scene in which the component was made goes away, and the same instance must still answer
  // after the next map has begun.
  engine.DestroySceneNow(engine.activeScene());
  engine.BeginScene("Map01");
  Frames();
  ASSERT_EQ(GameData::Instance(), data);

  GameData::userData.money = 41;
  engine.SendApplicationPause(false);  // resuming does not save
  // Memory holds 41 by now, so 40 shows that resuming left the stored text alone.
  EXPECT_EQ(StoredProfile()["money"], 40);
  engine.SendApplicationPause(true);
  EXPECT_EQ(StoredProfile()["money"], 41);
  GameData::userData.money = 42;
  engine.DeliverQuit();
  // Dropping the loaded settings makes the last check read the disk, which proves that quitting
  // wrote the file and not just the copy in memory.
  PlayerPrefs::Unload();
  EXPECT_EQ(StoredProfile()["money"], 42);
}

// ---- upgrades -------------------------------------------------------------------------

enum class Track { MachineStack, MachineSpeed, WorkStack, WorkSpeed };

// Each row makes one request against a new profile and checks the answer, the money, the level,
// the order of events and the progress count. A refusal must still answer, but may change and
// announce nothing.
TEST_F(GameDataTest, UpgradesChargeMoneyLevelsOnlyAndCountTowardProgress) {
  // Map 0: machine 0 stack costs MONEY 100, ADS 50, FREE 20 and speed MONEY 101;
  // staff 0 stack MONEY 100, MONEY 200 and speed ADS; staff 1 speed MONEY 60.
  struct Case {
    const char* name;
    Track track;
    int index, level;
    double money;
    bool ok;
    double moneyAfter;
  };
  // Money must cover the price: 100 buys the level at 100 but not the one at 101, and 59 falls
  // short of 60. Staff level 1 costs 200, so 250 leaves 50. Levels paid by video or free succeed
  // with no money, because their listed prices of 50 and 20 are not charged.
  const Case cases[] = {
      {"exact money", Track::MachineStack, 0, 0, 100, true, 0},
      {"one short", Track::MachineSpeed, 0, 0, 100, false, 100},
      {"video level at no money", Track::MachineStack, 0, 1, 0, true, 0},
      {"free level at no money", Track::MachineStack, 0, 2, 0, true, 0},
      {"staff money level", Track::WorkStack, 0, 1, 250, true, 50},
      {"staff one short", Track::WorkSpeed, 1, 0, 59, false, 59},
      {"staff video level", Track::WorkSpeed, 0, 0, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Levels and progress from the row before would spoil the expectations, which assume level 0
    // and a count of 0.
    GameData::userData = UserData{};
    GameData* data = LoadedGameData();
    GameData::userData.money = c.money;
    events.clear();
    // Without this, listeners from earlier rows would stay registered and each event would be
    // recorded once per row so far.
    EventDispatcher::Instance()->ClearAllListener();
    Listen({EventID::UPDATE_MONEY, EventID::UPDATE_MACHINE, EventID::UPDATE_STAFF, EventID::UPDATE_STACK_PLAYER});
    int calls = 0;
    // Starts as the opposite of the expected answer, so a callback that never runs cannot look
    // right.
    bool result = !c.ok;
    auto callback = [&](bool ok) {
      ++calls;
      result = ok;
      events.push_back(EventID::None);  // marks when the callback ran
    };
    const bool machine = c.track == Track::MachineStack || c.track == Track::MachineSpeed;
    switch (c.track) {
      case Track::MachineStack: data->RequestUpdateMachineStack(0, c.index, c.level, callback); break;
      case Track::MachineSpeed: data->RequestUpdateMachineSpeed(0, c.index, c.level, callback); break;
      case Track::WorkStack: data->RequestUpdateWorkStack(0, c.index, c.level, callback); break;
      case Track::WorkSpeed: data->RequestUpdateWorkSpeed(0, c.index, c.level, callback); break;
    }
    const MapDataUpgradeSave& r = GameData::userData.dataUpgradeMaps[0];
    const std::vector<int>& levels = c.track == Track::MachineStack   ? r.levelStackMachines
                                     : c.track == Track::MachineSpeed ? r.levelSpeedMachines
                                     : c.track == Track::WorkStack    ? r.levelStackStaffs
                                                                      : r.levelSpeedStaffs;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, c.ok);
    EXPECT_EQ(GameData::userData.money, c.moneyAfter);
    if (c.ok) {
      // The new level comes from the requested one, not from the stored one: asking for level 2 on
      // a record still at 0 leaves it at 3.
      EXPECT_EQ(levels[c.index], c.level + 1);
      // The order is part of the contract: money first, then the caller's answer, then the machine
      // or staff event. UPDATE_MONEY is posted even for video and free levels, where the amount
      // stays the same.
      EXPECT_EQ(events, (std::vector<EventID>{EventID::UPDATE_MONEY, EventID::None,
                                              machine ? EventID::UPDATE_MACHINE : EventID::UPDATE_STAFF}));
      EXPECT_EQ(GameData::userData.dataMapProcess[0].quantityUpdate, 1);
    } else {
      EXPECT_EQ(levels[c.index], 0);
      EXPECT_EQ(events, std::vector<EventID>{EventID::None});
      EXPECT_EQ(GameData::userData.dataMapProcess[0].quantityUpdate, 0);
    }
    // The component is destroyed and a frame is run, so that the next row works with a GameData of
    // its own.
    engine.Destroy(data->gameObject());
    Frames();
  }
}

TEST_F(GameDataTest, UpgradesBeyondTheTablesAnswerFalseAndChangeNothing) {
  // Machine 0's stack track has three levels, the player's too; map 0 has three machines.
  GameData* data = LoadedGameData();
  // Enough money that a refusal cannot come from the price, only from the index, level or map.
  GameData::userData.money = 1000;
  const UserData before = GameData::userData;
  Listen({EventID::UPDATE_MONEY, EventID::UPDATE_MACHINE, EventID::UPDATE_STAFF, EventID::UPDATE_STACK_PLAYER});
  std::vector<bool> results;  // a screen waiting on the answer must get one
  auto callback = [&](bool ok) { results.push_back(ok); };
  data->RequestUpdateMachineStack(0, 0, 3, callback);   // at the maximum level
  data->RequestUpdateMachineSpeed(0, 1, 0, callback);   // a track without levels
  data->RequestUpdateMachineStack(0, 3, 0, callback);   // no such machine
  data->RequestUpdateWorkStack(0, -1, 0, callback);     // no such staff slot
  data->RequestUpdateWorkSpeed(0, 0, -1, callback);     // no such level
  data->RequestUpdateMachineStack(7, 0, 0, callback);   // a map never opened
  data->RequestUpdatePlayerStack(3, callback);          // the player at the maximum level
  data->UnlockUpdateMachine(0, 3);
  data->UnlockUpdateStaff(5, 0);
  // Seven requests carried the callback, so seven answers are due, and all are false. The two
  // unlock calls take no callback and have to ignore a bad slot or map silently.
  EXPECT_EQ(results, std::vector<bool>(7, false));
  EXPECT_TRUE(events.empty());
  // Without a callback the same calls are quiet too.
  data->RequestUpdateMachineStack(0, 0, 3);
  data->RequestUpdatePlayerStack(3);
  EXPECT_TRUE(events.empty());
  // Comparing the JSON of both profiles covers the stored members in one check, including those no
  // request is meant to touch.
  EXPECT_EQ(GameData::UserDataToJson(GameData::userData), GameData::UserDataToJson(before));
}

TEST_F(GameDataTest, PlayerStackUpgradeNeverCountsTowardProgress) {
  GameData* data = LoadedGameData();  // player track: MONEY 100, ADS 50, FREE 20
  Listen({EventID::UPDATE_MONEY, EventID::UPDATE_STACK_PLAYER});
  GameData::userData.money = 99;
  std::vector<bool> results;
  auto callback = [&](bool ok) { results.push_back(ok); };
  // At 99 against a price of 100 the answer is false and no event goes out.
  data->RequestUpdatePlayerStack(0, callback);
  EXPECT_TRUE(events.empty());
  GameData::userData.money = 100;
  data->RequestUpdatePlayerStack(0, callback);
  // The first purchase used up the 100, so this second one succeeds only because level 1 is paid
  // by video.
  data->RequestUpdatePlayerStack(1, callback);
  EXPECT_EQ(results, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(GameData::userData.levelStack, 2);
  EXPECT_EQ(GameData::userData.money, 0);
  EXPECT_EQ(events, (std::vector<EventID>{EventID::UPDATE_MONEY, EventID::UPDATE_STACK_PLAYER,
                                          EventID::UPDATE_MONEY, EventID::UPDATE_STACK_PLAYER}));
  // Two successful upgrades leave the count at 0, unlike machine and staff upgrades, which add one
  // each.
  EXPECT_EQ(GameData::userData.dataMapProcess[0].quantityUpdate, 0);
}

TEST_F(GameDataTest, SlotsUnlockByIndexOrFirstLocked) {
  GameData* data = LoadedGameData();
  const MapDataUpgradeSave& r = GameData::userData.dataUpgradeMaps[0];
  // Unlocking by index may open a later slot while earlier ones are still locked.
  data->UnlockUpdateMachine(0, 2);
  data->UnlockUpdateStaff(0, 1);
  EXPECT_EQ(r.openMachines, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(r.openStaffs, (std::vector<bool>{false, true}));
  // Each call opens the first locked machine: slot 0, then slot 1. Slot 2 is already open, so the
  // third call finds nothing to open and has to leave the list as it is. The second staff call
  // below is the same case.
  for (int i = 0; i < 3; ++i) data->UnlockMachine(0);
  data->UnlockStaff(0);
  data->UnlockStaff(0);
  EXPECT_EQ(r.openMachines, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(r.openStaffs, (std::vector<bool>{true, true}));
}

TEST_F(GameDataTest, DeveloperKeysUnlockOnceForEachPress) {
  GameData* data = MakeGameData();
  data->isDeverloper = true;
  Input& input = engine.System<Input>();
  input.ReleaseAll();
  // One frame as the window runs it: new input frame, then the engine frame.
  auto frame = [&] {
    Frames();
    input.BeginFrame();
  };
  frame();  // starts and loads
  const MapDataUpgradeSave& r = GameData::userData.dataUpgradeMaps[0];
  input.KeyDown(Key::S);
  frame();
  frame();
  frame();  // held: counts once
  EXPECT_EQ(r.openMachines, (std::vector<bool>{true, false, false}));
  input.KeyUp(Key::S);
  frame();
  // Pressed and released before any frame looks at it, the key must still count as one press;
  // testing only whether it is down would miss it.
  input.KeyDown(Key::S);  // a tap between two frames
  input.KeyUp(Key::S);
  input.KeyDown(Key::A);
  frame();
  input.ReleaseAll();
  EXPECT_EQ(r.openMachines, (std::vector<bool>{true, true, false}));
  // A opens a staff slot and S a machine, each the first locked one, and both can be used in the
  // same frame.
  EXPECT_EQ(r.openStaffs, (std::vector<bool>{true, false}));

  // The flag is read while running, so turning it off after the start makes the same key do
  // nothing.
  data->isDeverloper = false;
  input.KeyDown(Key::S);
  frame();
  input.ReleaseAll();
  input.BeginFrame();
  EXPECT_EQ(r.openMachines, (std::vector<bool>{true, true, false}));
}

// ---- progress -------------------------------------------------------------------------

TEST_F(GameDataTest, ALocationCountsOnceWithOneEventAndOneRatingCheck) {
  GameData* data = LoadedGameData();
  int screens = 0;
  std::string opened;
  HookConnection screenOpener = ScreenHooks::open.Connect([&](std::string_view key) {
    ++screens;
    opened = key;
  });
  for (int i = 0; i < 3; ++i) data->AddProcessOpenMap(0, 15, nullptr);
  data->AddProcessOpenMap(0, 2, nullptr);
  EXPECT_EQ(GameData::userData.dataMapProcess[0].listIndexLocationOpen, (std::vector<int>{15, 2}));
  EXPECT_EQ(Analytics::ReadEventNames(), (std::vector<std::string>{"Map0_build15", "Map0_build2"}));
  EXPECT_EQ(screens, 1);
  EXPECT_EQ(opened, "ui_rate");
  EXPECT_TRUE(GameData::userData.isRateApp);

  // Offered once per profile: a new count of the same location does not ask again.
  GameData::userData.dataMapProcess[0].listIndexLocationOpen.clear();
  data->AddProcessOpenMap(0, 15, nullptr);
  EXPECT_EQ(screens, 1);
}

TEST_F(GameDataTest, RatingIsOfferedOnlyOnTheFirstMap) {
  GameData* data = LoadedGameData();
  data->OpenMap(1);
  int screens = 0;
  HookConnection screenOpener = ScreenHooks::open.Connect([&](std::string_view) { ++screens; });
  data->AddProcessOpenMap(1, 15, nullptr);
  EXPECT_EQ(screens, 0);
  EXPECT_FALSE(GameData::userData.isRateApp);
  screenOpener.Disconnect();  // without a screen manager the offer still counts as made
  data->AddProcessOpenMap(0, 15, nullptr);
  EXPECT_TRUE(GameData::userData.isRateApp);
}

TEST_F(GameDataTest, InterstitialGateOpensOnTheBuildAfterProgressReachesTheThreshold) {
  GameData* data = LoadedGameData();
  // This table gives map 0 a total of 1000 steps, so one upgrade or location is worth 0.001 and
  // the threshold of 0.07 can be approached one step at a time.
  GameData::staticData.mapProcessStatic = std::vector<MapProcessData>{{0, 1000, 0, 1000}};
  GameData::userData.dataMapProcess[0].quantityUpdate = 68;
  data->AddProcessOpenMap(0, 1, nullptr);  // progress before it: 0.068
  data->AddProcessOpenMap(0, 2, nullptr);  // 0.069
  EXPECT_FALSE(data->isAbleToShowInterAds);
  // 68 upgrades and two locations make 70 of 1000. The gate is still closed because it was judged
  // before the second location was added, at 0.069.
  EXPECT_FLOAT_EQ(data->GetProcessMap(0), 0.07f);
  data->AddProcessOpenMap(0, 1, nullptr);  // any later activation, even one not counted
  EXPECT_TRUE(data->isAbleToShowInterAds);
}

TEST_F(GameDataTest, InterstitialGateOpensAtOnceOnLaterMapsEvenWithoutRecords) {
  GameData* data = LoadedGameData();
  // Later maps open the gate without looking at progress, which matters here as there is no record
  // to compute it from.
  data->AddProcessOpenMap(5, 0, nullptr);  // no record for map 5: only the gate moves
  EXPECT_TRUE(data->isAbleToShowInterAds);
  EXPECT_EQ(GameData::userData.dataMapProcess.size(), 1u);
  EXPECT_TRUE(Analytics::ReadEventNames().empty());
}

TEST_F(GameDataTest, ProgressAndItsBonusAreNotCapped) {
  GameData* data = LoadedGameData();  // map 0: 10 locations + 10 upgrades, 1000 gold
  // A reference into the vector: it stays valid only as long as no further map is opened, since a
  // new record may move the elements.
  MapProcessSave& p = GameData::userData.dataMapProcess[0];
  p.listIndexLocationOpen = {0, 1, 2};
  p.quantityUpdate = 1;
  // Three locations and one upgrade are 4 of 20 steps, so 0.2, and the bonus is that share of 1000
  // gold.
  EXPECT_FLOAT_EQ(data->GetProcessMap(0), 0.2f);
  EXPECT_EQ(data->GetMoneyBonusProcess(0), 200);
  p.listIndexLocationOpen = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  p.quantityUpdate = 12;
  // Ten locations and twelve upgrades are 22 of 20 steps. Both the share and the bonus go past the
  // full amount, to 1.1 and 1100.
  EXPECT_FLOAT_EQ(data->GetProcessMap(0), 1.1f);
  EXPECT_EQ(data->GetMoneyBonusProcess(0), 1100);
  p.quantityUpdate = 0;
  p.listIndexLocationOpen = {0};
  // One step of 20 is 0.05, which gives 50.
  EXPECT_EQ(data->GetMoneyBonusProcess(0), 50);
}

// The warning lines the log file holds.
std::vector<std::string> WarningLines(const std::filesystem::path& logFile) {
  std::ifstream in(logFile);
  std::vector<std::string> lines;
  // A log file that does not exist ends the loop at once and gives an empty list.
  for (std::string line; std::getline(in, line);)
    if (line.find("[warning]") != std::string::npos) lines.push_back(line);
  return lines;
}

TEST_F(GameDataTest, ANullWhereAFloatBelongsReadsAsItsDefaultAndTheProfileIsKept) {
  // The nulls stand in single numbers, inside a list and in place of a whole list. Unlike a text
  // where a number belongs, which rejects the profile, they are accepted.
  StoreProfile(R"({"money": 500, "levelStack": 1, "timeBonusSpeedUser": null, "timeShowInter": null,
                   "processAbleToShowAds": null, "timeCarPhone": [1.5, null], "dataMapProcess": null})");
  GameData* data = LoadedGameData();
  EXPECT_EQ(GameData::userData.money, 500);
  EXPECT_EQ(GameData::userData.levelStack, 1);
  EXPECT_EQ(GameData::userData.timeBonusSpeedUser, 0);
  // The default is the member's own, 90 here and 0.07 below, not a plain zero.
  EXPECT_FLOAT_EQ(data->timeShowInter, 90);
  EXPECT_FLOAT_EQ(data->processAbleToShowAds, 0.07f);
  // A null inside a list becomes 0 and keeps its place, so later entries do not shift.
  EXPECT_EQ(GameData::userData.timeCarPhone, (std::vector<float>{1.5f, 0.0f}));
  EXPECT_EQ(GameData::userData.dataMapProcess.size(), 1u);  // opened again for map 0
  EXPECT_FALSE(std::filesystem::exists(dir / "data_user_key.bad"));
}

TEST_F(GameDataTest, NonFiniteBoostersAndRemoteValuesAreRefusedSoTheProfileStaysReadable) {
  GameData* data = LoadedGameData();
  data->BoosterPlayer(10);
  // The largest finite float is still accepted; it sets up the overflow tried further down.
  data->BoosterMachine(std::numeric_limits<float>::max());
  // Listening starts after the two valid boosters, so an empty event list means that the refused
  // ones announced nothing.
  Listen({EventID::BONUS_BOOSTER});
  // JSON has no number for NaN or infinity, so a profile holding one could not give the value back
  // after a save. They are therefore refused on entry, and the old values stay.
  for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
    data->BoosterPlayer(bad);
    data->BoosterStaff(bad);
    data->SetTimeShowInter(bad);
    data->SetProcessAbleToShowAds(bad);
  }
  // The argument is finite and was accepted before; only the sum with the stored value is
  // infinite. The check has to cover the result, not just the argument.
  data->BoosterMachine(std::numeric_limits<float>::max());  // would overflow to infinity
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(GameData::userData.timeBonusSpeedUser, 10);
  EXPECT_EQ(GameData::userData.timeBonusSpeedStaff, 0);
  EXPECT_EQ(GameData::userData.timeBonusSpeedMachine, std::numeric_limits<float>::max());
  EXPECT_FLOAT_EQ(GameData::userData.timeShowInter, 90);
  EXPECT_FLOAT_EQ(data->timeShowInter, 90);
  EXPECT_FLOAT_EQ(GameData::userData.processAbleToShowAds, 0.07f);

  data->SaveDataUser();
  GameData::userData = UserData{};
  LoadedGameData();
  // The save and the new load show that the profile left by the refusals can be read, with the
  // valid 10 s intact.
  EXPECT_EQ(GameData::userData.timeBonusSpeedUser, 10);
  EXPECT_FALSE(std::filesystem::exists(dir / "data_user_key.bad"));
}

TEST_F(GameDataTest, ValuesTheGameNeverProducesAreBroughtIntoRangeWithALineEachAndTheRestKept) {
  const std::filesystem::path logFile = dir / "log.txt";
  GameData::staticData.LoadDataStatic();  // its own reports are not part of this
  // Map 0's tables: staff stack tracks of 2 and 1 levels, machine speed tracks of 1, 0, 0;
  // the player's track has 3 levels.
  StoreProfile(R"({
    "money": -500, "levelStack": 9, "timeBonusSpeedUser": -3, "timeBonusSpeedStaff": 12,
    "countShowRate": -1, "indexMapOpen": -2, "timeShowInter": -30, "isOffSound": true,
    "isResetData": true, "numberReceiveVideoDailyGift": -2,
    "dataUpgradeMaps": [{"levelStackStaffs": [-1, 7], "levelSpeedStaffs": [1, 1],
                         "levelStackMachines": [3, 1, 1], "levelSpeedMachines": [1, 5, 0],
                         "openStaffs": [true, false], "openMachines": [true, false, false]}],
    "dataMapProcess": [{"quantityUpdate": -4, "listIndexLocationOpen": [0, 2]}],
    "listPhoneCarSave": [{"taskWorks": [{"idItem": 77, "quantity": 2}, {"idItem": 3, "quantity": -5},
                                        {"idItem": 4, "quantity": 1}],
                          "taskWoksDoing": {"KHOAI_TAY": -2, "NOT_GOODS": 1, "99": 4, "4": 3}}]})");
  Log::SetEnabled(true);
  Log::SetFile(logFile.string());
  GameData* data = LoadedGameData();
  Log::SetFile("");
  Log::SetEnabled(false);

  const UserData& u = GameData::userData;
  struct Case { const char* member; double read; double expected; };
  const Case cases[] = {
      {"money", u.money, 0},
      {"levelStack", double(u.levelStack), 3},
      {"timeBonusSpeedUser", u.timeBonusSpeedUser, 0},
      {"timeBonusSpeedStaff", u.timeBonusSpeedStaff, 12},
      {"countShowRate", double(u.countShowRate), 0},
      {"indexMapOpen", double(u.indexMapOpen), 0},
      {"numberReceiveVideoDailyGift", double(u.numberReceiveVideoDailyGift), 0},
      {"timeShowInter", data->timeShowInter, 10},
      {"quantityUpdate", double(u.dataMapProcess[0].quantityUpdate), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read, c.expected) << c.member;
  EXPECT_TRUE(u.isOffSound);
  const MapDataUpgradeSave& map = u.dataUpgradeMaps[0];
  EXPECT_EQ(map.levelStackStaffs, (std::vector<int>{0, 1}));
  EXPECT_EQ(map.levelSpeedStaffs, (std::vector<int>{1, 1}));
  EXPECT_EQ(map.levelStackMachines, (std::vector<int>{3, 1, 1}));
  EXPECT_EQ(map.levelSpeedMachines, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(map.openStaffs, (std::vector<bool>{true, false}));
  EXPECT_EQ(u.dataMapProcess[0].listIndexLocationOpen, (std::vector<int>{0, 2}));
  ASSERT_EQ(u.listPhoneCarSave.size(), 1u);
  const PhoneCarSave& car = u.listPhoneCarSave[0];
  ASSERT_EQ(car.taskWorks.size(), 2u);  // the line of goods 77 is dropped
  EXPECT_EQ(car.taskWorks[0].idItem, ItemType::KHOAI_TAY);
  EXPECT_EQ(car.taskWorks[0].quantity, 0);
  EXPECT_EQ(car.taskWorks[1].idItem, ItemType::TRUNG_GA);
  EXPECT_EQ(car.taskWoksDoing, (std::map<ItemType, int>{{ItemType::KHOAI_TAY, 0}, {ItemType::TRUNG_GA, 3}}));
  EXPECT_FALSE(std::filesystem::exists(dir / "data_user_key.bad"));

  // One line for each member brought into range, naming it.
  const std::vector<std::string> lines = WarningLines(logFile);
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  EXPECT_EQ(lines.size(), 16u) << all;
  for (const char* key : {"\"money\"", "\"levelStack\"", "dataUpgradeMaps[0].levelStackStaffs[1]",
                          "dataUpgradeMaps[0].levelSpeedMachines[1]", "listPhoneCarSave[0].taskWorks[0]\": 77 is no ItemType",
                          "taskWoksDoing.NOT_GOODS", "\"timeShowInter\""})
    EXPECT_NE(all.find(key), std::string::npos) << key << "\n" << all;
}

// ---- money and boosters ---------------------------------------------------------------

TEST_F(GameDataTest, MoneyChangesPostOneEventEachWithoutLowerBound) {
  GameData* data = LoadedGameData();
  Listen({EventID::UPDATE_MONEY});
  Component* sender = nullptr;
  // A second listener on the same event, because the list filled by Listen holds ids and not the
  // sender.
  EventDispatcher::Instance()->RegisterListener(
      EventID::UPDATE_MONEY, EventListener([&](Component* s, const std::any&) { sender = s; }));
  data->UpdateMoney(30);
  data->UpdateMoney(-50);
  // 30 minus 50 is -20: changing money directly has no floor, while a negative amount in a stored
  // profile is raised to 0 on loading.
  EXPECT_EQ(GameData::userData.money, -20);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(sender, EventDispatcher::Instance());
}

TEST_F(GameDataTest, EveryAnnouncementComesFromTheBusWithoutAParameter) {
  GameData* data = LoadedGameData();
  GameData::userData.money = 1000;
  struct Seen {
    EventID id;
    Component* sender;
    bool hasParam;
  };
  std::vector<Seen> seen;
  // The id is captured by value since it changes with each round of the loop, whereas the list is
  // shared by reference.
  for (EventID id : {EventID::UPDATE_MONEY, EventID::UPDATE_STACK_PLAYER, EventID::UPDATE_STAFF,
                     EventID::UPDATE_MACHINE, EventID::BONUS_BOOSTER})
    EventDispatcher::Instance()->RegisterListener(
        id, EventListener([&seen, id](Component* s, const std::any& p) { seen.push_back({id, s, p.has_value()}); }));

  // The three upgrades cost 100 each at level 0, so 1000 covers them and none is refused.
  data->RequestUpdateMachineStack(0, 0, 0);
  data->RequestUpdateWorkStack(0, 0, 0);
  data->RequestUpdatePlayerStack(0);
  data->BoosterPlayer(1);
  data->BoosterStaff(1);
  data->BoosterMachine(1);
  data->BoosterShopping(1);

  std::vector<EventID> ids;
  for (const Seen& s : seen) {
    ids.push_back(s.id);
    EXPECT_EQ(s.sender, EventDispatcher::Instance()) << EnumToString(s.id);
    EXPECT_FALSE(s.hasParam) << EnumToString(s.id);
  }
  // Each upgrade posts two events and each booster one, ten in all. The four boosters share one id
  // and send no parameter, so a listener has to read the profile to learn which of them changed.
  EXPECT_EQ(ids, (std::vector<EventID>{EventID::UPDATE_MONEY, EventID::UPDATE_MACHINE, EventID::UPDATE_MONEY,
                                       EventID::UPDATE_STAFF, EventID::UPDATE_MONEY, EventID::UPDATE_STACK_PLAYER,
                                       EventID::BONUS_BOOSTER, EventID::BONUS_BOOSTER, EventID::BONUS_BOOSTER,
                                       EventID::BONUS_BOOSTER}));
}

TEST_F(GameDataTest, BoostersAddUpAndRunDownOneSecondPerTickOnlyOnceAMapStarted) {
  GameData* data = MakeGameData();
  Frames();
  Listen({EventID::BONUS_BOOSTER});
  data->BoosterPlayer(300);
  data->BoosterPlayer(300);
  data->BoosterStaff(10);
  data->BoosterMachine(0.5f);
  data->BoosterShopping(2);
  EXPECT_EQ(events.size(), 5u);
  EXPECT_FLOAT_EQ(GameData::userData.timeBonusSpeedUser, 600);
  EXPECT_TRUE(data->isBonusSpeedUser() && data->isBonusSpeedMachine());

  // Three seconds' worth of frames at 60 per second; the booster must still be at its full 600.
  Frames(180);  // no map started: nothing runs down
  EXPECT_FLOAT_EQ(GameData::userData.timeBonusSpeedUser, 600);

  data->isCountDownSpeedBonus = true;
  // However long the frame, it takes off one second at most, and the counter returns to 0 instead
  // of keeping 0.7.
  engine.Frame(1.7);  // one tick; the 0.7 s above it is dropped
  EXPECT_FLOAT_EQ(data->timeCount, 0);
  EXPECT_FLOAT_EQ(GameData::userData.timeBonusSpeedUser, 599);
  EXPECT_FLOAT_EQ(GameData::userData.timeBonusSpeedStaff, 9);
  EXPECT_EQ(GameData::userData.timeBonusSpeedMachine, 0);  // 0.5 s left: exactly zero
  EXPECT_FLOAT_EQ(GameData::userData.timeBonusSpeedShopping, 1);
  EXPECT_FALSE(data->isBonusSpeedMachine());

  // 0.6 s is short of a tick. Had the earlier 0.7 s been kept, the counter would stand at 1.3 and
  // the shopping booster would already be at 0.
  engine.Frame(0.6);
  EXPECT_FLOAT_EQ(GameData::userData.timeBonusSpeedShopping, 1);
  // Now 1.2 s have built up, so the second tick comes and takes the last second; the machine
  // booster stays at 0 and does not go negative.
  engine.Frame(0.6);
  EXPECT_EQ(GameData::userData.timeBonusSpeedShopping, 0);
  EXPECT_EQ(GameData::userData.timeBonusSpeedMachine, 0);
  EXPECT_FALSE(data->isBonusSpeedCustomer());
}

// ---- settings -------------------------------------------------------------------------

TEST_F(GameDataTest, RemoteAndSoundSettersWriteTheProfileToo) {
  GameData* data = LoadedGameData();
  data->SetTimeShowInter(45);
  data->SetProcessAbleToShowAds(0.15f);
  data->SetOpenNetwork(true);
  // The argument means off, not on: true is stored as isOffSound. The music call below passes
  // false because a new profile has isOffMusic set, so the change shows.
  data->SetSoundSetting(true);
  data->SetMucsicSetting(false);
  EXPECT_FLOAT_EQ(data->timeShowInter, 45);
  EXPECT_FLOAT_EQ(data->processAbleToShowAds, 0.15f);
  EXPECT_TRUE(data->isOpenCheckNetwork);
  data->SaveDataUser();
  const auto j = StoredProfile();
  EXPECT_EQ(j["timeShowInter"], 45);
  // Exact equality with the double 0.15 again requires the float to be written in its short form.
  EXPECT_EQ(j["processAbleToShowAds"].get<double>(), 0.15);
  EXPECT_EQ(j["isOpenCheckNetwork"], true);
  EXPECT_EQ(j["isOffSound"], true);
  EXPECT_EQ(j["isOffMusic"], false);
}

TEST_F(GameDataTest, PacingValuesOutsideTheirBoundsAreRefusedAndTheStoredOnesStay) {
  GameData* data = LoadedGameData();
  data->SetTimeShowInter(30);
  data->SetProcessAbleToShowAds(0.2f);
  for (float time : {0.0f, 9.9f, -5.0f, 86401.0f}) data->SetTimeShowInter(time);
  for (float rate : {-0.01f, 1.01f, 7.0f}) data->SetProcessAbleToShowAds(rate);
  EXPECT_FLOAT_EQ(GameData::userData.timeShowInter, 30);
  EXPECT_FLOAT_EQ(data->timeShowInter, 30);
  EXPECT_FLOAT_EQ(GameData::userData.processAbleToShowAds, 0.2f);
  EXPECT_FLOAT_EQ(data->processAbleToShowAds, 0.2f);
  data->SetTimeShowInter(10);
  data->SetProcessAbleToShowAds(1);
  EXPECT_FLOAT_EQ(data->timeShowInter, 10);
  EXPECT_FLOAT_EQ(data->processAbleToShowAds, 1);
}

}  // namespace
}  // namespace sf::test
