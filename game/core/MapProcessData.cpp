#include "game/core/MapProcessData.h"

#include "game/core/RecordJson.h"

namespace sf {

void from_json(const nlohmann::json& j, MapProcessData& out) {
  using recordjson::Field;
  recordjson::ExpectObject(j, "MapProcessData");
  Field(j, "indexMap", out.indexMap);
  Field(j, "quantityLocation", out.quantityLocation);
  Field(j, "quantityUpdate", out.quantityUpdate);
  Field(j, "goldBonus", out.goldBonus);
}

}  // namespace sf
