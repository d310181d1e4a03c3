#include "game/core/ItemData.h"

#include "game/core/RecordJson.h"

namespace sf {

void from_json(const nlohmann::json& j, ItemData& out) {
  using recordjson::Field;
  recordjson::ExpectObject(j, "ItemData");
  Field(j, "itemType", out.itemType);
  Field(j, "price", out.price);
  Field(j, "makeTimeBase", out.makeTimeBase);
  Field(j, "makeTimePerUpgrade", out.makeTimePerUpgrade);
}

}  // namespace sf
