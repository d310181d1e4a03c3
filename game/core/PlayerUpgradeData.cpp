#include "game/core/PlayerUpgradeData.h"

#include "game/core/RecordJson.h"

namespace sf {

void from_json(const nlohmann::json& j, PlayerUpgradeData& out) {
  using recordjson::Field;
  recordjson::ExpectObject(j, "PlayerUpgradeData");
  Field(j, "listUpdateStack", out.listUpdateStack);
  Field(j, "icon", out.icon);
  Field(j, "nameShow", out.nameShow);
}

}  // namespace sf
