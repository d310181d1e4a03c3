#include "game/core/MapDataUpgradeSave.h"

#include "game/core/RecordJson.h"

namespace sf {

void to_json(nlohmann::ordered_json& j, const MapDataUpgradeSave& value) {
  j = nlohmann::ordered_json::object();
  j["levelStackStaffs"] = value.levelStackStaffs;
  j["levelSpeedStaffs"] = value.levelSpeedStaffs;
  j["levelStackMachines"] = value.levelStackMachines;
  j["levelSpeedMachines"] = value.levelSpeedMachines;
  j["openStaffs"] = value.openStaffs;
  j["openMachines"] = value.openMachines;
}

void from_json(const nlohmann::json& j, MapDataUpgradeSave& out) {
  using recordjson::Field;
  recordjson::ExpectObject(j, "MapDataUpgradeSave");
  Field(j, "levelStackStaffs", out.levelStackStaffs);
  Field(j, "levelSpeedStaffs", out.levelSpeedStaffs);
  Field(j, "levelStackMachines", out.levelStackMachines);
  Field(j, "levelSpeedMachines", out.levelSpeedMachines);
  Field(j, "openStaffs", out.openStaffs);
  Field(j, "openMachines", out.openMachines);
}

}  // namespace sf
