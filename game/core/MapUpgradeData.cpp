#include "game/core/MapUpgradeData.h"

#include "game/core/RecordJson.h"

namespace sf {

void from_json(const nlohmann::json& j, MapUpgradeData& out) {
  using recordjson::Field;
  recordjson::ExpectObject(j, "MapUpgradeData");
  Field(j, "indexMap", out.indexMap);
  Field(j, "dataUpgradeWorks", out.dataUpgradeWorks);
  Field(j, "dataUpgradeMachines", out.dataUpgradeMachines);
}

}  // namespace sf
