#include "game/core/MapConfig.h"

#include "game/core/RecordJson.h"

namespace sf {

void from_json(const nlohmann::json& j, MapConfig& out) {
  using recordjson::Field;
  recordjson::ExpectObject(j, "MapConfig");
  Field(j, "locations", out.locations);
  Field(j, "indexThiefActive", out.indexThiefActive);
  Field(j, "indexCarActive", out.indexCarActive);
  Field(j, "nextMap", out.nextMap);
  Field(j, "reward", out.reward);
  Field(j, "moneyBase", out.moneyBase);
}

}  // namespace sf
