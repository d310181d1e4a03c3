#include "game/core/UserData.h"

#include "engine/assets/Fields.h"

namespace sf {

SF_RECORD_FIELDS(UserData,
    FIELD(money),
    FIELD(levelStack),
    FIELD(timeBonusSpeedStaff),
    FIELD(timeBonusSpeedMachine),
    FIELD(timeBonusSpeedUser),
    FIELD(timeBonusSpeedShopping),
    FIELD(isOffSound),
    FIELD(isOffMusic),
    FIELD(isRated),
    FIELD(isShowedRateToday),
    FIELD(countShowRate),
    FIELD(isFistOpenApp),
    FIELD(isTutorial),
    FIELD(isWatchedVideo),
    FIELD(indexMapOpen),
    FIELD(dataUpgradeMaps),
    FIELD(timeDayCurrent),
    FIELD(isResetData),
    FIELD(isReceiveGiftFree),
    FIELD(numberReceiveVideoDailyGift),
    FIELD(dataMapProcess),
    FIELD(timeCarPhone),
    FIELD(listPhoneCarSave),
    FIELD(mapCurrent),
    FIELD(isFisrt),
    FIELD(isFisrtOpenAppEventFireBaseDone),
    FIELD(timeShowInter),
    FIELD(processAbleToShowAds),
    FIELD(isOpenCheckNetwork),
    FIELD(isRateApp));

UserData::UserData() : timeDayCurrent(DateTime::Now()), listPhoneCarSave(kPhoneCarRecords) {}

void UserData::ResetDataDailyPack() {
  timeDayCurrent = DateTime::Now();
  numberReceiveVideoDailyGift = 0;
  isResetData = true;
  isReceiveGiftFree = false;
}

void to_json(nlohmann::ordered_json& j, const UserData& value) { j = WriteRecord(value); }

void from_json(const nlohmann::json& j, UserData& out) {
  ReadRecord(j, out, FieldReader::ForData("data_user_key", ReadRules::SavedData()));
}

}  // namespace sf
