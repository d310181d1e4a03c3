#include "game/floor/SaveGame.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "game/core/GameConfig.h"

namespace sf {

namespace {
constexpr Limit kLevel = Between(0, 1000000);  // a level field the tables bound far lower
}  // namespace

// An order line is read as it stands: the van checks its order whole when it is restored
// and drops a van whose line is out of range (LocationCar::IsOrderValid).
SF_RECORD_FIELDS(TaskSave, FIELD(idItem), FIELD(max), FIELD(current));
SF_RECORD_FIELDS(CarSave, FIELD(index), FIELD(time, AtMost(GameConfig::CAR_TIME_WAIT)),
                 FIELD(price, Between(0, 1000000000)), FIELD(tasks));
SF_RECORD_FIELDS(StaffSave, FIELD(index), FIELD(idUpdate), FIELD(stackLevel, kLevel), FIELD(speedLevel, kLevel));
SF_RECORD_FIELDS(ItemSaledSave, FIELD(id), FIELD(number, Between(0, ItemSaledSave::kMostSold)));
SF_RECORD_FIELDS(MapLocationSave, FIELD(index), FIELD(isUnlock), FIELD(isBuildActive),
                 FIELD(currentPrice, Between(-1, 1000000000)), FIELD(stackLevel, kLevel), FIELD(speedLevel, kLevel));

namespace {

// The van: an object, or null for no van.
void ReadCar(SaveGame& save, const nlohmann::json& j, const FieldReader& r) {
  if (j.is_null()) {
    save.car.reset();
    return;
  }
  CarSave car;
  ReadRecord(j, car, r);
  save.car = std::move(car);
}

void WriteCar(const SaveGame& save, nlohmann::ordered_json& j) {
  if (save.car) j = WriteRecord(*save.car);
  else j = nullptr;
}

}  // namespace

const FieldList<SaveGame>& SaveGame::Fields() {
  using Self [[maybe_unused]] = SaveGame;
  static const FieldList<SaveGame> list = MakeFieldList<SaveGame>(
      "SaveGame", {FIELD(mapName), FIELD(locations), FIELD(items), FIELD(staffs), Field<SaveGame>{"car", ReadCar, WriteCar, {}, false}});
  return list;
}

std::string SaveGame::ToJson() const { return WriteRecord(*this).dump(); }

SaveGame SaveGame::FromJson(std::string_view text, const std::string& source) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
  const nlohmann::json j = nlohmann::json::parse(text);
  // Filled locally, so an exception never leaves the caller with a half-read save.
  SaveGame out;
  ReadRecord(j, out, FieldReader::ForData(source, ReadRules::SavedData()));
  return out;
}

}  // namespace sf
