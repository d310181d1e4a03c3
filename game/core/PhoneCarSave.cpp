#include "game/core/PhoneCarSave.h"

#include <charconv>

#include "game/core/RecordJson.h"

namespace sf {

void to_json(nlohmann::ordered_json& j, const PhoneCarSave& value) {
  j = nlohmann::ordered_json::object();
  nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
  for (const TaskShoping& task : value.taskWorks) tasks.push_back(task);
  j["taskWorks"] = std::move(tasks);
  nlohmann::ordered_json doing = nlohmann::ordered_json::object();
  for (const auto& [type, count] : value.taskWoksDoing) doing[EnumToString(type)] = count;
  j["taskWoksDoing"] = std::move(doing);
  j["timeActive"] = recordjson::Write(value.timeActive);
  j["isActive"] = value.isActive;
}

namespace {

// A goods key: its member name, or its integer value as text.
ItemType ReadItemKey(const std::string& key) {
  if (auto member = EnumParse<ItemType>(key)) return *member;
  int raw = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), raw);
  if (ec != std::errc() || end != key.data() + key.size()) recordjson::Fail("unknown goods \"" + key + "\"");
  return static_cast<ItemType>(raw);
}

}  // namespace

void from_json(const nlohmann::json& j, PhoneCarSave& out) {
  using recordjson::Field;
  recordjson::ExpectObject(j, "PhoneCarSave");
  Field(j, "taskWorks", out.taskWorks);
  if (auto it = j.find("taskWoksDoing"); it != j.end() && !it->is_null()) {
    if (!it->is_object()) recordjson::Fail("taskWoksDoing: expected an object");
    std::map<ItemType, int> doing;
    for (const auto& [key, count] : it->items()) recordjson::Read(count, doing[ReadItemKey(key)]);
    out.taskWoksDoing = std::move(doing);
  }
  Field(j, "timeActive", out.timeActive);
  Field(j, "isActive", out.isActive);
}

}  // namespace sf
