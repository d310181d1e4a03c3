#include "game/core/TaskShoping.h"

#include "game/core/RecordJson.h"

namespace sf {

void to_json(nlohmann::ordered_json& j, const TaskShoping& value) {
  j = nlohmann::ordered_json::object();
  j["idItem"] = static_cast<int>(value.idItem);
  j["quantity"] = value.quantity;
}

void from_json(const nlohmann::json& j, TaskShoping& out) {
  using recordjson::Field;
  recordjson::ExpectObject(j, "TaskShoping");
  Field(j, "idItem", out.idItem);
  Field(j, "quantity", out.quantity);
}

}  // namespace sf
