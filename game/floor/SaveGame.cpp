#include "game/floor/SaveGame.h"

#include <nlohmann/json.hpp>

#include "game/core/RecordJson.h"

namespace sf {

using recordjson::Field;

void to_json(nlohmann::ordered_json& j, const TaskSave& v) {
  j = nlohmann::ordered_json::object();
  j["idItem"] = v.idItem;
  j["max"] = v.max;
  j["current"] = v.current;
}
void from_json(const nlohmann::json& j, TaskSave& out) {
  recordjson::ExpectObject(j, "TaskSave");
  Field(j, "idItem", out.idItem);
  Field(j, "max", out.max);
  Field(j, "current", out.current);
}

void to_json(nlohmann::ordered_json& j, const CarSave& v) {
  j = nlohmann::ordered_json::object();
  j["index"] = v.index;
  j["time"] = v.time;
  j["price"] = v.price;
  j["tasks"] = v.tasks;
}
void from_json(const nlohmann::json& j, CarSave& out) {
  recordjson::ExpectObject(j, "CarSave");
  Field(j, "index", out.index);
  Field(j, "time", out.time);
  Field(j, "price", out.price);
  Field(j, "tasks", out.tasks);
}

void to_json(nlohmann::ordered_json& j, const StaffSave& v) {
  j = nlohmann::ordered_json::object();
  j["index"] = v.index;
  j["idUpdate"] = v.idUpdate;
  j["stackLevel"] = v.stackLevel;
  j["speedLevel"] = v.speedLevel;
}
void from_json(const nlohmann::json& j, StaffSave& out) {
  recordjson::ExpectObject(j, "StaffSave");
  Field(j, "index", out.index);
  Field(j, "idUpdate", out.idUpdate);
  Field(j, "stackLevel", out.stackLevel);
  Field(j, "speedLevel", out.speedLevel);
}

void to_json(nlohmann::ordered_json& j, const ItemSaledSave& v) {
  j = nlohmann::ordered_json::object();
  j["id"] = v.id;
  j["number"] = v.number;
}
void from_json(const nlohmann::json& j, ItemSaledSave& out) {
  recordjson::ExpectObject(j, "ItemSaledSave");
  Field(j, "id", out.id);
  Field(j, "number", out.number);
}

void to_json(nlohmann::ordered_json& j, const MapLocationSave& v) {
  j = nlohmann::ordered_json::object();
  j["index"] = v.index;
  j["isUnlock"] = v.isUnlock;
  j["isBuildActive"] = v.isBuildActive;
  j["currentPrice"] = v.currentPrice;
  j["stackLevel"] = v.stackLevel;
  j["speedLevel"] = v.speedLevel;
}
void from_json(const nlohmann::json& j, MapLocationSave& out) {
  recordjson::ExpectObject(j, "MapLocationSave");
  Field(j, "index", out.index);
  Field(j, "isUnlock", out.isUnlock);
  Field(j, "isBuildActive", out.isBuildActive);
  Field(j, "currentPrice", out.currentPrice);
  Field(j, "stackLevel", out.stackLevel);
  Field(j, "speedLevel", out.speedLevel);
}

std::string SaveGame::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["mapName"] = mapName;
  j["locations"] = locations.value_or(std::vector<MapLocationSave>{});
  j["items"] = items.value_or(std::vector<ItemSaledSave>{});
  j["staffs"] = staffs.value_or(std::vector<StaffSave>{});
  if (car) j["car"] = *car;
  else j["car"] = nullptr;
  return j.dump();
}

SaveGame SaveGame::FromJson(std::string_view text) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
  const nlohmann::json j = nlohmann::json::parse(text);
  recordjson::ExpectObject(j, "SaveGame");
  SaveGame out;
  Field(j, "mapName", out.mapName);
  Field(j, "locations", out.locations);
  Field(j, "items", out.items);
  Field(j, "staffs", out.staffs);
  if (auto it = j.find("car"); it != j.end() && !it->is_null()) {
    CarSave car;
    recordjson::Read(*it, car);
    out.car = std::move(car);
  }
  return out;
}

}  // namespace sf
