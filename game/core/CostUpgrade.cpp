#include "game/core/CostUpgrade.h"

#include "game/core/RecordJson.h"

namespace sf {

void from_json(const nlohmann::json& j, CostUpgrade& out) {
  using recordjson::Field;
  recordjson::ExpectObject(j, "CostUpgrade");
  Field(j, "typeCost", out.typeCost);
  Field(j, "quantity", out.quantity);
}

}  // namespace sf
