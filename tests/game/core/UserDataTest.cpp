/*
 * Checks how a player's profile, held in UserData, is turned into stored JSON text and read back.
 * GameData::UserDataToJson does the writing and from_json the reading. Two tests pin the written
 * text, one feeds the reader hand-made input, and one sends a profile through both directions. The
 * last test covers the daily reset, which depends on the fixture's clock instead of on JSON. A
 * stored key's name and place are part of the format here, so renaming or reordering a written
 * field fails these tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/GameData.h"
#include "game/core/UserData.h"
#include "tests/support/GameDataFixture.h"

namespace sf::test {
namespace {

using UserDataTest = GameDataTest;

// The fields set here have forms that are easy to lose: floats with no exact binary value, an
// optional list, item counts and a time with a fraction and an offset. timeDayCurrent is not set,
// so its expected text comes from a default-constructed UserData under this fixture.
TEST_F(UserDataTest, StoredFormKeepsFieldOrderShortFloatsDatesAndGoodsNames) {
  UserData data;
  data.timeBonusSpeedUser = 12.3f;
  data.processAbleToShowAds = 0.07f;
  data.timeCarPhone = std::vector<float>{0.1f, 2.0f};
  data.dataMapProcess.emplace_back();
  data.listPhoneCarSave[0].taskWorks = {{ItemType::KHOAI_TAY, 3}};
  data.listPhoneCarSave[0].taskWoksDoing = {{ItemType::KHOAI_TAY, 1}, {ItemType::SUA, 2}};
  // Offset 60 is in minutes and must be written as +01:00, and the quarter second as .25 without
  // trailing zeros. The untouched timeReceive of the new map entry is expected with no offset at
  // all.
  data.listPhoneCarSave[0].timeActive = DateTime::FromCalendar(2026, 3, 1, 8, 30, 0, DateTimeKind::Local, 60).AddSeconds(0.25);
  const std::string text = GameData::UserDataToJson(data);

  // ordered_json keeps keys in the order of the text. Plain nlohmann::json sorts them by name, so
  // the comparison below could no longer see a change of field order.
  const auto j = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (const auto& [key, value] : j.items()) keys.push_back(key);
  const std::vector<std::string> expected = {
      "money", "levelStack", "timeBonusSpeedStaff", "timeBonusSpeedMachine", "timeBonusSpeedUser",
      "timeBonusSpeedShopping", "isOffSound", "isOffMusic", "isRated", "isShowedRateToday", "countShowRate",
      "isFistOpenApp", "isTutorial", "isWatchedVideo", "indexMapOpen", "dataUpgradeMaps", "timeDayCurrent",
      "isResetData", "isReceiveGiftFree", "numberReceiveVideoDailyGift", "dataMapProcess", "timeCarPhone",
      "listPhoneCarSave", "mapCurrent", "isFisrt", "isFisrtOpenAppEventFireBaseDone", "timeShowInter",
      "processAbleToShowAds", "isOpenCheckNetwork", "isRateApp"};
  EXPECT_EQ(keys, expected);

  // The two task lists have different shapes: taskWorks is an array of objects with numeric item
  // ids, while taskWoksDoing is one object keyed by item name. The same KHOAI_TAY is therefore 3
  // in the first and a word in the second. The timeCarPhone piece stops after the 2, so it matches
  // both 2 and 2.0.
  for (const char* piece : {"\"timeBonusSpeedUser\":12.3,", "\"processAbleToShowAds\":0.07,", "\"timeCarPhone\":[0.1,2",
                            "\"timeDayCurrent\":\"2026-03-05T10:00:00+01:00\"",
                            "\"timeReceive\":\"2020-07-07T00:00:00\"",
                            "\"taskWorks\":[{\"idItem\":3,\"quantity\":3}]",
                            "\"taskWoksDoing\":{\"KHOAI_TAY\":1,\"SUA\":2}",
                            "\"timeActive\":\"2026-03-01T08:30:00.25+01:00\""})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
  // Entry 1 was never touched, which shows that an entry with empty tasks still writes all four
  // keys.
  const auto& car = j["listPhoneCarSave"][1];
  std::vector<std::string> carKeys;
  for (const auto& [key, value] : car.items()) carKeys.push_back(key);
  EXPECT_EQ(carKeys, (std::vector<std::string>{"taskWorks", "taskWoksDoing", "timeActive", "isActive"}));

  // A list that was never set is written as null, so the key stays in the text instead of being
  // dropped.
  UserData plain;
  EXPECT_NE(GameData::UserDataToJson(plain).find("\"timeCarPhone\":null"), std::string::npos);
}

// The text a rich profile is stored as, byte for byte, as the game has always written it:
// a change of the writer that alters one byte of a player's stored profile fails here.
TEST_F(UserDataTest, StoredTextOfAProfileIsUnchangedByteForByte) {
  UserData data;
  data.money = 1234567.25;
  data.levelStack = 2;
  data.timeBonusSpeedStaff = 0.1f;
  data.timeBonusSpeedUser = 299.7f;
  data.timeShowInter = 45.5f;
  data.isOffSound = true;
  data.countShowRate = 3;
  // The six lists are positional and land in the text as levelStackStaffs, levelSpeedStaffs,
  // levelStackMachines, levelSpeedMachines, openStaffs and openMachines. Their contents differ, so
  // two swapped fields would change the text.
  data.dataUpgradeMaps.push_back({{1, 2}, {0, 3}, {3}, {1}, {true, false}, {true}});
  MapProcessSave progress;
  progress.listIndexLocationOpen = {0, 4, 7};
  progress.quantityUpdate = 5;
  progress.timeReceive = DateTime::FromCalendar(2026, 3, 1, 8, 30, 0, DateTimeKind::Local, 60).AddSeconds(0.125);
  data.dataMapProcess.push_back(progress);
  // Three float forms in one list: 0.1 stays short, a whole number keeps its .0, and 1e-7 is
  // written with a two-digit exponent as 1e-07.
  data.timeCarPhone = std::vector<float>{0.1f, 2.0f, 1e-7f};
  // ItemType::NONE with quantity 0 is not skipped by the writer: it appears as idItem -1.
  data.listPhoneCarSave[0].taskWorks = {{ItemType::KHOAI_TAY, 3}, {ItemType::NONE, 0}};
  data.listPhoneCarSave[0].taskWoksDoing = {{ItemType::KHOAI_TAY, 1}, {ItemType::SUA, 2}};
  data.listPhoneCarSave[0].isActive = true;
  data.mapCurrent = 1;
  // The compiler joins these adjacent raw strings, so the cuts in the middle of keys mean nothing.
  // The text holds ten phone car entries: the one filled in above and nine defaults.
  const std::string stored =
      R"({"money":1234567.25,"levelStack":2,"timeBonusSpeedStaff":0.1,"timeBonusSpeedMachine":0.0,"timeBo)"
      R"(nusSpeedUser":299.7,"timeBonusSpeedShopping":0.0,"isOffSound":true,"isOffMusic":true,"isRated":f)"
      R"(alse,"isShowedRateToday":false,"countShowRate":3,"isFistOpenApp":true,"isTutorial":false,"isWatc)"
      R"(hedVideo":false,"indexMapOpen":0,"dataUpgradeMaps":[{"levelStackStaffs":[1,2],"levelSpeedStaffs")"
      R"(:[0,3],"levelStackMachines":[3],"levelSpeedMachines":[1],"openStaffs":[true,false],"openMachines)"
      R"(":[true]}],"timeDayCurrent":"2026-03-05T10:00:00+01:00","isResetData":false,"isReceiveGiftFree":)"
      R"(false,"numberReceiveVideoDailyGift":0,"dataMapProcess":[{"listIndexLocationOpen":[0,4,7],"quanti)"
      R"(tyUpdate":5,"timeReceive":"2026-03-01T08:30:00.125+01:00"}],"timeCarPhone":[0.1,2.0,1e-07],"list)"
      R"(PhoneCarSave":[{"taskWorks":[{"idItem":3,"quantity":3},{"idItem":-1,"quantity":0}],"taskWoksDoin)"
      R"(g":{"KHOAI_TAY":1,"SUA":2},"timeActive":"2020-07-07T00:00:00","isActive":true},{"taskWorks":[],")"
      R"(taskWoksDoing":{},"timeActive":"2020-07-07T00:00:00","isActive":false},{"taskWorks":[],"taskWoks)"
      R"(Doing":{},"timeActive":"2020-07-07T00:00:00","isActive":false},{"taskWorks":[],"taskWoksDoing":{)"
      R"(},"timeActive":"2020-07-07T00:00:00","isActive":false},{"taskWorks":[],"taskWoksDoing":{},"timeA)"
      R"(ctive":"2020-07-07T00:00:00","isActive":false},{"taskWorks":[],"taskWoksDoing":{},"timeActive":")"
      R"(2020-07-07T00:00:00","isActive":false},{"taskWorks":[],"taskWoksDoing":{},"timeActive":"2020-07-)"
      R"(07T00:00:00","isActive":false},{"taskWorks":[],"taskWoksDoing":{},"timeActive":"2020-07-07T00:00)"
      R"(:00","isActive":false},{"taskWorks":[],"taskWoksDoing":{},"timeActive":"2020-07-07T00:00:00","is)"
      R"(Active":false},{"taskWorks":[],"taskWoksDoing":{},"timeActive":"2020-07-07T00:00:00","isActive":)"
      R"(false}],"mapCurrent":1,"isFisrt":false,"isFisrtOpenAppEventFireBaseDone":true,"timeShowInter":45)"
      R"(.5,"processAbleToShowAds":0.07,"isOpenCheckNetwork":false,"isRateApp":false})";
  EXPECT_EQ(GameData::UserDataToJson(data), stored);
}

TEST_F(UserDataTest, ReadingTakesAnyOrderIgnoresUnknownAndKeepsDefaults) {
  // The input mixes number forms on purpose: levelStack is 3.0 but fills an int, and timeShowInter
  // is 45 but fills a float. In taskWoksDoing one key is an item name and the other a number in
  // quotes, and "14" must arrive as ItemType::CAM.
  const auto j = nlohmann::json::parse(R"({
    "isRateApp": true, "somethingNew": [1, 2], "levelStack": 3.0, "money": 1234.5,
    "timeShowInter": 45, "dataMapProcess": [{"quantityUpdate": 2, "listIndexLocationOpen": [0, 4]}],
    "listPhoneCarSave": [{"taskWoksDoing": {"TAO": 5, "14": 1}, "isActive": true,
                          "timeActive": "2026-03-05T09:50:00+01:00"}],
    "timeCarPhone": [1.5]})");
  UserData data;
  from_json(j, data);
  EXPECT_TRUE(data.isRateApp);
  EXPECT_EQ(data.levelStack, 3);
  EXPECT_DOUBLE_EQ(data.money, 1234.5);
  EXPECT_FLOAT_EQ(data.timeShowInter, 45);
  EXPECT_FLOAT_EQ(data.processAbleToShowAds, 0.07f);  // missing: default
  EXPECT_TRUE(data.isOffMusic);
  ASSERT_EQ(data.dataMapProcess.size(), 1u);
  EXPECT_EQ(data.dataMapProcess[0].listIndexLocationOpen, (std::vector<int>{0, 4}));
  // The stored entry has no timeReceive, so defaults are kept inside list elements too, not just
  // at the top level.
  EXPECT_EQ(data.dataMapProcess[0].timeReceive, DateTime::FromCalendar(2020, 7, 7));
  ASSERT_EQ(data.listPhoneCarSave.size(), 1u);  // the stored list replaces the ten defaults
  EXPECT_EQ(data.listPhoneCarSave[0].taskWoksDoing,
            (std::map<ItemType, int>{{ItemType::TAO, 5}, {ItemType::CAM, 1}}));
  // The offset from the text is kept with the time: +01:00 reads back as 60 minutes.
  EXPECT_EQ(data.listPhoneCarSave[0].timeActive.offsetMinutes(), 60);
  ASSERT_TRUE(data.timeCarPhone);
  EXPECT_EQ(*data.timeCarPhone, std::vector<float>{1.5f});
}

// Values differ from the defaults because `back` starts as a default profile: a field the reader
// skipped would go unnoticed if it held its default.
TEST_F(UserDataTest, WrittenProfileReadsBackTheSame) {
  UserData data;
  data.money = 987654321.0;
  data.timeBonusSpeedMachine = 299.5f;
  data.dataUpgradeMaps.push_back({{1, 2}, {0, 0}, {3}, {1}, {true, false}, {true}});
  // Using the last of the ten entries also shows that the list comes back with its full length and
  // order.
  data.listPhoneCarSave[9].taskWoksDoing = {{ItemType::BANH_KEM_SOCOLA, 7}};
  data.listPhoneCarSave[9].isActive = true;
  UserData back;
  from_json(nlohmann::json::parse(GameData::UserDataToJson(data)), back);
  // Comparing the two texts covers every field the writer puts out, without naming them one by
  // one.
  EXPECT_EQ(GameData::UserDataToJson(back), GameData::UserDataToJson(data));
  EXPECT_EQ(back.dataUpgradeMaps[0].openStaffs, (std::vector<bool>{true, false}));
  EXPECT_EQ(back.timeDayCurrent, data.timeDayCurrent);
}

TEST_F(UserDataTest, DailyResetStartsTheDayNowWithCountersCleared) {
  UserData data;
  data.numberReceiveVideoDailyGift = 4;
  data.isReceiveGiftFree = true;
  // The clock moves to the next day after the profile was made, so a reset that left the old date
  // in place would fail the Day() check below.
  clock->Set(LocalTime(2026, 3, 6, 8));
  data.ResetDataDailyPack();
  EXPECT_EQ(data.numberReceiveVideoDailyGift, 0);
  EXPECT_FALSE(data.isReceiveGiftFree);
  EXPECT_TRUE(data.isResetData);
  // Exact equality works because the test sets the clock itself and no time passes between the
  // reset and this call.
  EXPECT_EQ(data.timeDayCurrent, DateTime::Now());
  EXPECT_EQ(data.timeDayCurrent.Day(), 6);
}

}  // namespace
}  // namespace sf::test
