#include "game/core/MapProcessSave.h"

#include "game/core/RecordJson.h"

namespace sf {

void to_json(nlohmann::ordered_json& j, const MapProcessSave& value) {
  j = nlohmann::ordered_json::object();
  j["listIndexLocationOpen"] = value.listIndexLocationOpen;
  j["quantityUpdate"] = value.quantityUpdate;
  j["timeReceive"] = recordjson::Write(value.timeReceive);
}

void from_json(const nlohmann::json& j, MapProcessSave& out) {
  using recordjson::Field;
  recordjson::ExpectObject(j, "MapProcessSave");
  Field(j, "listIndexLocationOpen", out.listIndexLocationOpen);
  Field(j, "quantityUpdate", out.quantityUpdate);
  Field(j, "timeReceive", out.timeReceive);
}

}  // namespace sf
