#include "game/core/MapLocation.h"

#include "game/core/RecordJson.h"

namespace sf {

void from_json(const nlohmann::json& j, MapLocation& out) {
  using recordjson::Field;
  recordjson::ExpectObject(j, "MapLocation");
  Field(j, "locationType", out.locationType);
  Field(j, "humanType", out.humanType);
  Field(j, "index", out.index);
  Field(j, "isUnlock", out.isUnlock);
  Field(j, "productUnlock", out.productUnlock);
  Field(j, "zoomAction", out.zoomAction);
  Field(j, "priceUnlock", out.priceUnlock);
  Field(j, "activeCustomer", out.activeCustomer);
  Field(j, "locationUnlocks", out.locationUnlocks);
}

}  // namespace sf
