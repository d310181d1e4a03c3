#pragma once
// RecordJson: how the game's data records meet JSON. Design tables and the profile are
// read leniently about shape (members in any order, unknown members ignored, missing
// members left at their defaults) and strictly about values: a member of the wrong kind
// throws nlohmann::json::type_error, so a damaged file is noticed instead of half-read.
//
// Writing goes through nlohmann::ordered_json so that members keep the records' field
// order. Floats are written by their shortest float text (0.07f as 0.07).

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "game/core/ItemType.h"  // and the member names of every enumeration

namespace sf::recordjson {

// ---- failing ----------------------------------------------------------------------------
[[noreturn]] void Fail(std::string_view what);

// ---- writing ----------------------------------------------------------------------------
// The double whose shortest text is the float's shortest text (0.07f -> 0.07).
double FloatValue(float value);
inline nlohmann::ordered_json Write(float value) { return FloatValue(value); }
inline nlohmann::ordered_json Write(const DateTime& value) { return value.ToIsoString(); }

// ---- reading one value ------------------------------------------------------------------
void Read(const nlohmann::json& j, bool& out);
void Read(const nlohmann::json& j, int& out);
void Read(const nlohmann::json& j, float& out);
void Read(const nlohmann::json& j, double& out);
void Read(const nlohmann::json& j, std::string& out);
void Read(const nlohmann::json& j, DateTime& out);

// An enumeration: its integer value or its member's name.
template <class E>
  requires std::is_enum_v<E>
void Read(const nlohmann::json& j, E& out) {
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    if (auto member = EnumParse<E>(name)) {
      out = *member;
      return;
    }
    Fail("unknown member name \"" + name + "\"");
  }
  int raw = 0;
  Read(j, raw);
  out = static_cast<E>(raw);
}

// A nested record: read through its from_json.
template <class T>
  requires std::is_class_v<T>
void Read(const nlohmann::json& j, T& out) {
  if (!j.is_object()) Fail(std::string("expected an object, not ") + j.type_name());
  from_json(j, out);
}

// A list replaces the whole field; null leaves the field as it is.
template <class T>
void Read(const nlohmann::json& j, std::vector<T>& out) {
  if (j.is_null()) return;
  if (!j.is_array()) Fail(std::string("expected an array, not ") + j.type_name());
  std::vector<T> list(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    if constexpr (std::is_same_v<T, bool>) {
      bool b = false;
      Read(j[i], b);
      list[i] = b;
    } else {
      Read(j[i], list[i]);
    }
  }
  out = std::move(list);
}

// A list that may be absent: null reads as absent.
template <class T>
void Read(const nlohmann::json& j, std::optional<std::vector<T>>& out) {
  if (j.is_null()) {
    out.reset();
    return;
  }
  std::vector<T> list;
  Read(j, list);
  out = std::move(list);
}

// ---- reading a member -------------------------------------------------------------------
// Reads obj[name] into out when the member exists; otherwise leaves out alone.
template <class T>
void Field(const nlohmann::json& obj, const char* name, T& out) {
  auto it = obj.find(name);
  if (it == obj.end()) return;
  Read(*it, out);
}

// Fails unless j is an object (the shape of every record).
void ExpectObject(const nlohmann::json& j, std::string_view record);

}  // namespace sf::recordjson
