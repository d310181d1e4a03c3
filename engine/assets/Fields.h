#pragma once
// Fields: what FIELD and SF_RECORD_FIELDS expand to, and writing a value the way the
// game's saved data is written. How to declare a field list is at the top of
// FieldList.h; reading is FieldReader.h.
//
// Writing: members in field-list order, no whitespace (dump()). Floats are written by
// their shortest float text (0.07f as 0.07), doubles and integers as they are, an
// enumeration as its integer value, a map keyed by an enumeration with member names as
// keys, a DateTime as ISO 8601 text, an absent optional list as null, a glm vector as an
// array. A value that is not finite comes out as null (the setters keep such values out
// of saved data; a reader takes null as the member's default).

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldList.h"
#include "engine/assets/FieldReader.h"

namespace sf {

// The double whose shortest text is the float's shortest text (0.07f -> 0.07).
double FloatValue(float value);

// Components are read only: their references and templates have no written form.
template <class Owner>
constexpr bool IsWrittenOwner = !std::is_same_v<Owner, Component>;

template <class T>
nlohmann::ordered_json WriteValue(const T& value);

template <HasFields T>
nlohmann::ordered_json WriteRecord(const T& record) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const Field<T>& f : T::Fields())
    if (f.write) f.write(record, j[f.name]);
  return j;
}

template <class T>
nlohmann::ordered_json WriteValue(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, double> ||
                std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatValue(value);
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return value.ToIsoString();
  } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                       std::is_same_v<T, glm::vec4>) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (glm::length_t i = 0; i < T::length(); ++i) out.push_back(FloatValue(value[i]));
    return out;
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    return nlohmann::ordered_json::array({FloatValue(value.x), FloatValue(value.y), FloatValue(value.z), FloatValue(value.w)});
  } else if constexpr (IsOptionalList<T>::value) {
    if (!value) return nullptr;
    return WriteValue(*value);
  } else if constexpr (IsVectorType<T>::value) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& item : value) out.push_back(WriteValue(static_cast<const typename T::value_type&>(item)));
    return out;
  } else if constexpr (IsMapType<T>::value) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, item] : value) {
      if constexpr (std::is_enum_v<typename T::key_type>) out[EnumToString(key)] = WriteValue(item);
      else out[key] = WriteValue(item);
    }
    return out;
  } else if constexpr (HasFields<T>) {
    return WriteRecord(value);
  } else {
    static_assert(sizeof(T) == 0, "no writer for this field type");
  }
}

// Any record converts to JSON through its list: `nlohmann::ordered_json j = record;`.
template <HasFields T>
void to_json(nlohmann::ordered_json& j, const T& record) {
  j = WriteRecord(record);
}

// ---- what FIELD builds ------------------------------------------------------------------
template <class T>
struct MemberType;
template <class C, class M>
struct MemberType<M C::*> {
  using type = M;
};

template <class Owner, class Self, auto Member>
void ReadMember(Owner& owner, const nlohmann::json& j, const FieldReader& r) {
  ReadValue(j, static_cast<Self&>(owner).*Member, r);
}

template <class Owner, class Self, auto Member>
void WriteMember(const Owner& owner, nlohmann::ordered_json& j) {
  j = WriteValue(static_cast<const Self&>(owner).*Member);
}

template <class Self, auto Member>
struct FieldSpec {
  using Value = typename MemberType<decltype(Member)>::type;
  const char* name;
  Limit limit;

  template <class Owner>
  operator Field<Owner>() const {  // NOLINT: a field list converts each entry
    static_assert(std::is_base_of_v<Owner, Self>, "the field belongs to another class");
    Field<Owner> f{name, &ReadMember<Owner, Self, Member>, nullptr, limit, IsNumberField<Value>()};
    if constexpr (IsWrittenOwner<Owner>) f.write = &WriteMember<Owner, Self, Member>;
    return f;
  }
};

template <class Self, auto Member>
FieldSpec<Self, Member> MakeField(const char* name, Limit limit = {}) {
  return {name, limit};
}

// Checks a list once: a name listed twice is a programming error and stops the program.
void CheckFieldNames(const char* type, const std::vector<const char*>& names);

template <class T>
FieldList<T> MakeFieldList(const char* type, FieldList<T> fields) {
  std::vector<const char*> names;
  for (const Field<T>& f : fields) names.push_back(f.name);
  CheckFieldNames(type, names);
  return fields;
}

}  // namespace sf

#define FIELD(member, ...) ::sf::MakeField<Self, &Self::member>(#member __VA_OPT__(, ) __VA_ARGS__)
#define FIELD_AS(name, member, ...) ::sf::MakeField<Self, &Self::member>(name __VA_OPT__(, ) __VA_ARGS__)

// Defines the record's field list (declared with SF_RECORD), in its .cpp inside namespace sf.
#define SF_RECORD_FIELDS(Type, ...)                                                   \
  const ::sf::FieldList<Type>& Type::Fields() {                                      \
    using Self [[maybe_unused]] = Type;                                               \
    static const ::sf::FieldList<Type> list = ::sf::MakeFieldList<Type>(#Type, {__VA_ARGS__}); \
    return list;                                                                      \
  }
