#include "game/core/UpgradeData.h"

#include "game/core/RecordJson.h"

namespace sf {

void from_json(const nlohmann::json& j, UpgradeData& out) {
  using recordjson::Field;
  recordjson::ExpectObject(j, "UpgradeData");
  Field(j, "indexInMap", out.indexInMap);
  Field(j, "name", out.name);
  Field(j, "icon", out.icon);
  Field(j, "iconLock", out.iconLock);
  Field(j, "iconTaskWorks", out.iconTaskWorks);
  Field(j, "listUpdateStack", out.listUpdateStack);
  Field(j, "listUpdateSpeed", out.listUpdateSpeed);
}

}  // namespace sf
