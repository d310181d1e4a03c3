#pragma once
// FieldReader: the one strict JSON reader of the engine, for scene and template files,
// design tables and saved data. It reads one value into a field and knows where it
// stands (file, object path, key), so that every fault names all three.
//
// ReadValue(json, field, reader) handles bool, the integer and floating-point types,
// std::string, enumerations (integer value, or a member name where EnumNames<E> has a
// table; either must be a member), DateTime (ISO 8601 text), glm::vec2/vec3/vec4 (a vec4
// is also the engine's RGBA colour: [r, g, b, a], or "#RRGGBB" / "#RRGGBBAA"), glm::quat
// (euler degrees [x, y, z] or [x, y, z, w]), Ref<T> (a path within the file, wired after
// the whole file is built), TemplateRef (a resource path), std::vector of any of these,
// std::optional<std::vector<T>> (null is absent), std::map from an enumeration or a text
// to a value (an object whose keys are member names), and records with a field list
// (FieldList.h). A resource handle may bring its own from_json (AudioClipRef).
//
// The same values are refused everywhere: a value of another kind, a whole number with a
// fraction, a number beyond its type or beyond its field's limit, a float that is not
// finite, a vector number beyond +-1e6. What differs is the file's rules (ReadRules):
// scenes refuse unknown keys and every fault; saved data skips members it does not know,
// reads null as the member's default and brings a value beyond its limit into range
// with one log line, so one odd member never costs the player the rest.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/FieldList.h"
#include "engine/assets/Template.h"
#include "engine/core/DateTime.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace sf {

class Component;

template <class E>
concept HasEnumNames = requires { EnumNames<E>::table; };

// A reference written as a path, waiting for the whole file to exist.
struct PendingReference {
  const void* scope = nullptr;  // the file whose names the path uses
  std::string path;             // "Room/Desk/Box"
  std::string wanted;           // what the field takes, for the message ("object", "Collider")
  std::function<bool(GameObject&)> bind;  // false when the object lacks what is wanted
  std::string where;            // file, object and key, for the message
  const Component* component = nullptr;   // with field: an override of the same field
  std::string field;                      // replaces this wiring
};

// How a kind of file treats what is not plainly right.
struct ReadRules {
  bool isUnknownSkipped = false;  // a member the record does not have is skipped, not refused
  bool isNullDefault = false;     // null reads as the member's default
  bool isBroughtIntoRange = false;  // a value beyond its limit is brought into it (one log
                                    // line), an unknown member of an enumeration drops its
                                    // line of a list; otherwise both are refused

  static constexpr ReadRules Asset() { return {}; }
  static constexpr ReadRules DesignTable() { return {true, true, false}; }
  static constexpr ReadRules SavedData() { return {true, true, true}; }
};

// Thrown by a reader of saved data when a value cannot be brought into range (an id that
// names no member of its enumeration): the list holding it drops that line.
struct DroppedLine : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class FieldReader {
public:
  // A field of a scene or template file; references are wired through pending.
  FieldReader(std::vector<PendingReference>& pending, const void* scope, std::string source,
              std::string objectPath, std::string key, const Component* component = nullptr,
              std::string field = {});
  // A data file (design table, saved data): no objects, no references.
  static FieldReader ForData(std::string source, ReadRules rules);

  const std::string& key() const { return keyName; }
  // Path of the object being read, in the file's own names ("Room/Desk").
  const std::string& object() const { return objectPath; }
  const ReadRules& rules() const { return fileRules; }
  const Limit& limit() const { return fieldLimit; }
  // "scenes/Main.json: object "Room/Desk", key "Door.hinge"", or
  // "settings_key: key "levels[0].counts[1]"".
  std::string Where() const;
  // Stops the read with a message that says where.
  [[noreturn]] void Fail(std::string_view what) const;
  // Says where, once, in the log: what was done with a value that was not right.
  void Note(std::string_view what) const;
  // The reader of element i of an array value (same limit).
  FieldReader Element(size_t index) const;
  // The reader of a member of an object value, with that member's limit.
  FieldReader Member(std::string_view name, const Limit& limit = {}) const;
  // The same place, with another limit.
  FieldReader Limited(const Limit& limit) const;
  // Wires a reference once the whole file is built.
  void Defer(std::string path, std::string wanted, std::function<bool(GameObject&)> bind) const;

private:
  FieldReader() = default;
  std::vector<PendingReference>* pendingList = nullptr;
  const void* scopeId = nullptr;
  std::string sourceName;
  std::string objectPath;
  std::string keyName;
  const Component* owner = nullptr;
  std::string fieldName;
  ReadRules fileRules;
  Limit fieldLimit;
};

// ---- readers of the engine's value types (FieldReader.cpp) ------------------------------
void ReadBool(const nlohmann::json& j, bool& out, const FieldReader& r);
// A whole number of a type from min to max, within the reader's limit.
void ReadInteger(const nlohmann::json& j, int64_t min, uint64_t max, int64_t& outSigned, uint64_t& outUnsigned,
                 const FieldReader& r);
// A finite number within the reader's limit (and within a float when isFloat).
void ReadDouble(const nlohmann::json& j, double& out, bool isFloat, const FieldReader& r);
void ReadString(const nlohmann::json& j, std::string& out, const FieldReader& r);
void ReadFloats(const nlohmann::json& j, float* out, size_t count, const FieldReader& r);
void ReadQuat(const nlohmann::json& j, glm::quat& out, const FieldReader& r);
void ReadVec4(const nlohmann::json& j, glm::vec4& out, const FieldReader& r);
void ReadTemplate(const nlohmann::json& j, TemplateRef& out, const FieldReader& r);
void ReadDateTime(const nlohmann::json& j, DateTime& out, const FieldReader& r);
// The reference's path, or empty for null / "" (an empty reference).
std::string ReadRefPath(const nlohmann::json& j, const FieldReader& r);
// An enumeration's value that is no member: refused, or its line dropped (saved data).
[[noreturn]] void RefuseMember(const FieldReader& r, std::string_view what);

template <class T> struct IsRefType : std::false_type {};
template <class T> struct IsRefType<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVectorType : std::false_type {};
template <class T, class A> struct IsVectorType<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptionalList : std::false_type {};
template <class T> struct IsOptionalList<std::optional<std::vector<T>>> : std::true_type {};
template <class T> struct IsMapType : std::false_type {};
template <class K, class V, class C, class A> struct IsMapType<std::map<K, V, C, A>> : std::true_type {};

template <class T>
concept ReadableByJson = requires(const nlohmann::json& j, T& t) { j.get_to(t); };

// A number, or a list of numbers: what a limit applies to.
template <class T>
constexpr bool IsNumberField() {
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) return true;
  else if constexpr (IsVectorType<T>::value) return IsNumberField<typename T::value_type>();
  else if constexpr (IsOptionalList<T>::value) return IsNumberField<typename T::value_type>();
  else return false;
}

template <HasFields T>
void ReadRecord(const nlohmann::json& j, T& out, const FieldReader& r);

template <class T>
void ReadValue(const nlohmann::json& j, T& out, const FieldReader& r);

template <class E>
E ReadEnum(const nlohmann::json& j, const FieldReader& r) {
  E value{};
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    if constexpr (HasEnumNames<E>) {
      if (auto member = EnumParse<E>(name)) return *member;
      RefuseMember(r, "unknown member name \"" + name + "\"");
    } else {
      r.Fail("expected the member's integer value");
    }
  }
  std::underlying_type_t<E> raw{};
  ReadValue(j, raw, r.Limited(Limit{}));
  value = static_cast<E>(raw);
  if constexpr (HasEnumNames<E>) {
    if (!EnumIsDefined(value)) RefuseMember(r, std::to_string(raw) + " is no " + std::string(EnumTypeName<E>()));
  }
  return value;
}

// A map key: an enumeration's member name (or its value as text), or the text itself.
template <class K>
K ReadKey(const std::string& key, const FieldReader& r) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else {
    static_assert(std::is_enum_v<K>, "map keys are texts or enumerations");
    if constexpr (HasEnumNames<K>) {
      if (auto member = EnumParse<K>(key)) return *member;
    }
    // A whole number written as text names the member of that value.
    long long raw = 0;
    size_t used = 0;
    bool isNumber = !key.empty();
    for (char c : key) {
      if (used == 0 && c == '-') { ++used; continue; }
      if (c < '0' || c > '9' || raw > 1'000'000'000) { isNumber = false; break; }
      raw = raw * 10 + (c - '0');
      ++used;
    }
    if (isNumber && key != "-") {
      const K value = static_cast<K>(key[0] == '-' ? -raw : raw);
      if constexpr (HasEnumNames<K>) {
        if (EnumIsDefined(value)) return value;
      } else {
        return value;
      }
    }
    RefuseMember(r, "\"" + key + "\" is no " + std::string(EnumTypeName<K>()));
  }
}

template <class T>
void ReadValue(const nlohmann::json& j, T& out, const FieldReader& r) {
  if constexpr (!IsOptionalList<T>::value && !IsRefType<T>::value && !std::is_same_v<T, TemplateRef>) {
    if (j.is_null() && r.rules().isNullDefault) return;  // the member keeps its default
  }
  if constexpr (std::is_same_v<T, bool>) {
    ReadBool(j, out, r);
  } else if constexpr (std::is_integral_v<T>) {
    int64_t s = 0;
    uint64_t u = 0;
    ReadInteger(j, static_cast<int64_t>(std::numeric_limits<T>::min()),
                static_cast<uint64_t>(std::numeric_limits<T>::max()), s, u, r);
    out = std::is_signed_v<T> ? static_cast<T>(s) : static_cast<T>(u);
  } else if constexpr (std::is_floating_point_v<T>) {
    double d = 0.0;
    ReadDouble(j, d, std::is_same_v<T, float>, r);
    out = static_cast<T>(d);
  } else if constexpr (std::is_enum_v<T>) {
    out = ReadEnum<T>(j, r);
  } else if constexpr (std::is_same_v<T, std::string>) {
    ReadString(j, out, r);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    ReadDateTime(j, out, r);
  } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3>) {
    ReadFloats(j, &out[0], static_cast<size_t>(T::length()), r);
  } else if constexpr (std::is_same_v<T, glm::vec4>) {
    ReadVec4(j, out, r);
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    ReadQuat(j, out, r);
  } else if constexpr (std::is_same_v<T, TemplateRef>) {
    ReadTemplate(j, out, r);
  } else if constexpr (IsRefType<T>::value) {
    using Target = typename IsRefType<T>::Target;
    out.Reset();
    std::string path = ReadRefPath(j, r);
    if (path.empty()) return;
    std::string wanted = "object";
    if constexpr (requires { Target::kTypeName; }) wanted = std::string(Target::kTypeName);
    else if constexpr (!std::is_same_v<Target, GameObject>) wanted = "component";
    r.Defer(std::move(path), std::move(wanted), [&out](GameObject& g) {
      if constexpr (std::is_same_v<Target, GameObject>) {
        out = &g;
      } else {
        Target* t = g.GetComponent<Target>();
        if (!t) return false;
        out = t;
      }
      return true;
    });
  } else if constexpr (IsOptionalList<T>::value) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    typename T::value_type list;
    ReadValue(j, list, r);
    out = std::move(list);
  } else if constexpr (IsVectorType<T>::value) {
    if (!j.is_array()) r.Fail(std::string("expected an array, not ") + j.type_name());
    // A fresh list: its elements keep their addresses when it moves into the field,
    // which is where pending references write. Lines are dropped only from saved data,
    // which holds no references.
    T list(j.size());
    std::vector<size_t> dropped;
    for (size_t i = 0; i < j.size(); ++i) {
      const FieldReader element = r.Element(i);
      try {
        if constexpr (std::is_same_v<typename T::value_type, bool>) {
          bool b = false;
          ReadValue(j[i], b, element);
          list[i] = b;
        } else {
          ReadValue(j[i], list[i], element);
        }
      } catch (const DroppedLine& line) {
        element.Note(std::string(line.what()) + "; the line is dropped");
        dropped.push_back(i);
      }
    }
    if (!dropped.empty()) {  // one pass, however many lines were dropped
      size_t kept = 0, next = 0;
      for (size_t i = 0; i < list.size(); ++i) {
        if (next < dropped.size() && dropped[next] == i) {
          ++next;
          continue;
        }
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
      }
      list.resize(kept);
    }
    out = std::move(list);
  } else if constexpr (IsMapType<T>::value) {
    if (!j.is_object()) r.Fail(std::string("expected an object, not ") + j.type_name());
    T map;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const FieldReader entry = r.Member(it.key(), r.limit());
      try {
        typename T::mapped_type value{};
        ReadValue(*it, value, entry);
        map[ReadKey<typename T::key_type>(it.key(), entry)] = std::move(value);
      } catch (const DroppedLine& dropped) {
        entry.Note(std::string(dropped.what()) + "; the line is dropped");
      }
    }
    out = std::move(map);
  } else if constexpr (HasFields<T>) {
    ReadRecord(j, out, r);
  } else if constexpr (ReadableByJson<T>) {
    // A resource handle with a reader of its own (a sound clip, a mesh).
    try {
      j.get_to(out);
    } catch (const std::exception& e) {
      r.Fail(e.what());
    }
  } else {
    static_assert(sizeof(T) == 0, "no reader for this field type: give it a field list (SF_RECORD)");
  }
}

// Reads an object into a record through its field list: members by name, in any order.
template <HasFields T>
void ReadRecord(const nlohmann::json& j, T& out, const FieldReader& r) {
  if (!j.is_object()) r.Fail(std::string("expected an object, not ") + j.type_name());
  const FieldList<T>& fields = T::Fields();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const Field<T>* field = nullptr;
    for (const Field<T>& f : fields)
      if (it.key() == f.name) {
        field = &f;
        break;
      }
    if (!field) {
      if (!r.rules().isUnknownSkipped) r.Member(it.key(), {}).Fail("unknown key");
      continue;
    }
    // A line dropped inside goes up to the list that holds this record.
    field->read(out, *it, r.Member(field->name, field->limit));
  }
}

}  // namespace sf
