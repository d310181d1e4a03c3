#pragma once
// FieldReader: reads one value of a scene or template file into a component field, and
// knows where it stands (file, object path, key) so that every fault names all three.
//
// ReadValue(json, field, reader) handles bool, the integer and floating-point types,
// std::string, enumerations (integer value, or a member name when EnumNames<E> has a
// table),
// glm::vec2/vec3/vec4 (a vec4 is also the engine's RGBA colour: [r, g, b, a], or
// "#RRGGBB" / "#RRGGBBAA"), glm::quat (euler degrees [x, y, z] or [x, y, z, w]),
// Ref<T> (a path within the file, wired after the whole file is built), TemplateRef (a
// resource path), std::vector of any of these, and any other type that nlohmann-json can
// read through a from_json found by ADL (plain nested records).

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace sf {

class Component;

// An enumeration can let files write its members by name: a specialisation of
// EnumNames<E> with a `table` of {member, name} pairs, visible where the component
// registers (the game's enumeration headers declare one next to each enumeration).
template <class E>
struct EnumNames;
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

class FieldReader {
public:
  FieldReader(std::vector<PendingReference>& pending, const void* scope, std::string source,
              std::string objectPath, std::string key, const Component* component = nullptr,
              std::string field = {});

  const std::string& key() const { return keyName; }
  // Path of the object being read, in the file's own names ("Room/Desk").
  const std::string& object() const { return objectPath; }
  // "scenes/Main.json: object "Room/Desk", key "Door.hinge"".
  std::string Where() const;
  // Stops the load with a message that says where.
  [[noreturn]] void Fail(std::string_view what) const;
  // The reader of element i of an array value.
  FieldReader Element(size_t index) const;
  // The reader of a member of an object value ("clips[0].tracks").
  FieldReader Member(std::string_view name) const;
  // Wires a reference once the whole file is built.
  void Defer(std::string path, std::string wanted, std::function<bool(GameObject&)> bind) const;

private:
  std::vector<PendingReference>* pendingList;
  const void* scopeId;
  std::string sourceName;
  std::string objectPath;
  std::string keyName;
  const Component* owner;
  std::string fieldName;
};

// ---- readers of the engine's value types (FieldReader.cpp) ------------------------------
void ReadBool(const nlohmann::json& j, bool& out, const FieldReader& r);
void ReadInteger(const nlohmann::json& j, int64_t min, uint64_t max, int64_t& outSigned, uint64_t& outUnsigned,
                 const FieldReader& r);
void ReadDouble(const nlohmann::json& j, double& out, const FieldReader& r);
void ReadString(const nlohmann::json& j, std::string& out, const FieldReader& r);
void ReadFloats(const nlohmann::json& j, float* out, size_t count, const FieldReader& r);
void ReadQuat(const nlohmann::json& j, glm::quat& out, const FieldReader& r);
void ReadVec4(const nlohmann::json& j, glm::vec4& out, const FieldReader& r);
void ReadTemplate(const nlohmann::json& j, TemplateRef& out, const FieldReader& r);
// The reference's path, or empty for null / "" (an empty reference).
std::string ReadRefPath(const nlohmann::json& j, const FieldReader& r);
[[noreturn]] void FailJson(const FieldReader& r, const char* what);

template <class T> struct IsRefType : std::false_type {};
template <class T> struct IsRefType<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVectorType : std::false_type {};
template <class T, class A> struct IsVectorType<std::vector<T, A>> : std::true_type {};

template <class T>
concept ReadableByJson = requires(const nlohmann::json& j, T& t) { j.get_to(t); };
template <class T>
concept ReadableByOrderedJson = requires(const nlohmann::ordered_json& j, T& t) { j.get_to(t); };

template <class T>
void ReadValue(const nlohmann::json& j, T& out, const FieldReader& r) {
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
    ReadDouble(j, d, r);
    out = static_cast<T>(d);
  } else if constexpr (std::is_enum_v<T>) {
    if (j.is_string()) {
      if constexpr (HasEnumNames<T>) {
        const std::string name = j.get<std::string>();
        for (const auto& [member, memberName] : EnumNames<T>::table)
          if (memberName == name) {
            out = member;
            return;
          }
        r.Fail("unknown member name \"" + name + "\"");
      } else {
        r.Fail("expected the member's integer value");
      }
    } else {
      std::underlying_type_t<T> raw{};
      ReadValue(j, raw, r);
      out = static_cast<T>(raw);
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    ReadString(j, out, r);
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
  } else if constexpr (IsVectorType<T>::value) {
    if (!j.is_array()) r.Fail(std::string("expected an array, not ") + j.type_name());
    // A fresh list: its elements keep their addresses when it moves into the field,
    // which is where pending references write.
    T list(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if constexpr (std::is_same_v<typename T::value_type, bool>) {
        bool b = false;
        ReadValue(j[i], b, r.Element(i));
        list[i] = b;
      } else {
        ReadValue(j[i], list[i], r.Element(i));
      }
    }
    out = std::move(list);
  } else if constexpr (ReadableByJson<T>) {
    try {
      j.get_to(out);
    } catch (const std::exception& e) {  // a record's own reader may refuse a value too
      FailJson(r, e.what());
    }
  } else if constexpr (ReadableByOrderedJson<T>) {
    try {
      nlohmann::ordered_json(j).get_to(out);
    } catch (const std::exception& e) {  // a record's own reader may refuse a value too
      FailJson(r, e.what());
    }
  } else {
    static_assert(sizeof(T) == 0, "no reader for this field type: give it a from_json");
  }
}

}  // namespace sf
