#include "game/core/UserData.h"

#include "game/core/RecordJson.h"

namespace sf {

UserData::UserData() : timeDayCurrent(DateTime::Now()), listPhoneCarSave(kPhoneCarRecords) {}

void UserData::ResetDataDailyPack() {
  timeDayCurrent = DateTime::Now();
  numberReceiveVideoDailyGift = 0;
  isResetData = true;
  isReceiveGiftFree = false;
}

namespace {

template <class T>
nlohmann::ordered_json WriteList(const std::vector<T>& list) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const T& item : list) out.push_back(item);
  return out;
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const UserData& v) {
  using recordjson::Write;
  j = nlohmann::ordered_json::object();
  j["money"] = v.money;
  j["levelStack"] = v.levelStack;
  j["timeBonusSpeedStaff"] = Write(v.timeBonusSpeedStaff);
  j["timeBonusSpeedMachine"] = Write(v.timeBonusSpeedMachine);
  j["timeBonusSpeedUser"] = Write(v.timeBonusSpeedUser);
  j["timeBonusSpeedShopping"] = Write(v.timeBonusSpeedShopping);
  j["isOffSound"] = v.isOffSound;
  j["isOffMusic"] = v.isOffMusic;
  j["isRated"] = v.isRated;
  j["isShowedRateToday"] = v.isShowedRateToday;
  j["countShowRate"] = v.countShowRate;
  j["isFistOpenApp"] = v.isFistOpenApp;
  j["isTutorial"] = v.isTutorial;
  j["isWatchedVideo"] = v.isWatchedVideo;
  j["indexMapOpen"] = v.indexMapOpen;
  j["dataUpgradeMaps"] = WriteList(v.dataUpgradeMaps);
  j["timeDayCurrent"] = Write(v.timeDayCurrent);
  j["isResetData"] = v.isResetData;
  j["isReceiveGiftFree"] = v.isReceiveGiftFree;
  j["numberReceiveVideoDailyGift"] = v.numberReceiveVideoDailyGift;
  j["dataMapProcess"] = WriteList(v.dataMapProcess);
  if (v.timeCarPhone) {
    nlohmann::ordered_json times = nlohmann::ordered_json::array();
    for (float t : *v.timeCarPhone) times.push_back(Write(t));
    j["timeCarPhone"] = std::move(times);
  } else {
    j["timeCarPhone"] = nullptr;
  }
  j["listPhoneCarSave"] = WriteList(v.listPhoneCarSave);
  j["mapCurrent"] = v.mapCurrent;
  j["isFisrt"] = v.isFisrt;
  j["isFisrtOpenAppEventFireBaseDone"] = v.isFisrtOpenAppEventFireBaseDone;
  j["timeShowInter"] = Write(v.timeShowInter);
  j["processAbleToShowAds"] = Write(v.processAbleToShowAds);
  j["isOpenCheckNetwork"] = v.isOpenCheckNetwork;
  j["isRateApp"] = v.isRateApp;
}

void from_json(const nlohmann::json& j, UserData& v) {
  using recordjson::Field;
  recordjson::ExpectObject(j, "UserData");
  Field(j, "money", v.money);
  Field(j, "levelStack", v.levelStack);
  Field(j, "timeBonusSpeedStaff", v.timeBonusSpeedStaff);
  Field(j, "timeBonusSpeedMachine", v.timeBonusSpeedMachine);
  Field(j, "timeBonusSpeedUser", v.timeBonusSpeedUser);
  Field(j, "timeBonusSpeedShopping", v.timeBonusSpeedShopping);
  Field(j, "isOffSound", v.isOffSound);
  Field(j, "isOffMusic", v.isOffMusic);
  Field(j, "isRated", v.isRated);
  Field(j, "isShowedRateToday", v.isShowedRateToday);
  Field(j, "countShowRate", v.countShowRate);
  Field(j, "isFistOpenApp", v.isFistOpenApp);
  Field(j, "isTutorial", v.isTutorial);
  Field(j, "isWatchedVideo", v.isWatchedVideo);
  Field(j, "indexMapOpen", v.indexMapOpen);
  Field(j, "dataUpgradeMaps", v.dataUpgradeMaps);
  Field(j, "timeDayCurrent", v.timeDayCurrent);
  Field(j, "isResetData", v.isResetData);
  Field(j, "isReceiveGiftFree", v.isReceiveGiftFree);
  Field(j, "numberReceiveVideoDailyGift", v.numberReceiveVideoDailyGift);
  Field(j, "dataMapProcess", v.dataMapProcess);
  Field(j, "timeCarPhone", v.timeCarPhone);
  Field(j, "listPhoneCarSave", v.listPhoneCarSave);
  Field(j, "mapCurrent", v.mapCurrent);
  Field(j, "isFisrt", v.isFisrt);
  Field(j, "isFisrtOpenAppEventFireBaseDone", v.isFisrtOpenAppEventFireBaseDone);
  Field(j, "timeShowInter", v.timeShowInter);
  Field(j, "processAbleToShowAds", v.processAbleToShowAds);
  Field(j, "isOpenCheckNetwork", v.isOpenCheckNetwork);
  Field(j, "isRateApp", v.isRateApp);
}

}  // namespace sf
