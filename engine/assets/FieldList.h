#pragma once
// FieldList: the one list of named fields of a record (a profile record, a design table,
// a save file) or of a component. The list serves both ways: writing puts the members in
// list order, reading finds them by name in any order. Each field is named once.
//
// A record declares its list in its class and defines it in its .cpp:
//
//   class TaskShoping {                     // TaskShoping.h
//   public:
//     ItemType idItem = ItemType::NONE;     // stored as its integer value
//     int quantity = 0;                     // [Limit: >= 0]
//     SF_RECORD(TaskShoping)
//   };
//
//   SF_RECORD_FIELDS(TaskShoping,           // TaskShoping.cpp, inside namespace sf
//       FIELD(idItem),
//       FIELD(quantity, AtLeast(0)));
//
// A component lists its fields the same way in REGISTER_COMPONENT (ComponentRegistry.h).
// FIELD(member) or FIELD(member, limit) names a public data member (of the class or of a
// base); FIELD_AS("name", member, ...) stores it under another name. A limit applies to a
// number, and to each number of a list: AtLeast(x), AtMost(x), Between(lo, hi). Write the
// same limit, Recast style, where the member is declared: `// [Limit: >= 0] [Units: s]`.
//
// Reading and writing (Fields.h):
//   nlohmann::ordered_json j = WriteRecord(record);         // members in list order
//   ReadRecord(json, record, FieldReader::ForData(...));   // by name, strictly (FieldReader.h)
// Records inside records, lists of records and lists of numbers read and write through
// the same lists. What a value may be written as is in docs/assets-format.md.

#include <concepts>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sf {

class FieldReader;

// The range a number must keep. Both ends are included.
struct Limit {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();

  bool isSet() const { return min > -std::numeric_limits<double>::infinity() || max < std::numeric_limits<double>::infinity(); }
  // ">= 0", "<= 5", "1..1024", or "" when unset.
  std::string Text() const;
};
constexpr Limit AtLeast(double min) { return Limit{min, std::numeric_limits<double>::infinity()}; }
constexpr Limit AtMost(double max) { return Limit{-std::numeric_limits<double>::infinity(), max}; }
constexpr Limit Between(double min, double max) { return Limit{min, max}; }

// One entry of a list. FIELD fills it; a component may also give a reader of its own:
// FieldInfo{"clips", ReadClips} (its reader then checks what it reads).
template <class Owner>
struct Field {
  const char* name;
  void (*read)(Owner&, const nlohmann::json&, const FieldReader&) = nullptr;
  // Null for what is not written (components, whose references have no written form).
  void (*write)(const Owner&, nlohmann::ordered_json&) = nullptr;
  Limit limit;
  bool isNumber = false;  // a number or a list of numbers: a component's needs a limit
};

template <class Owner>
using FieldList = std::vector<Field<Owner>>;

// A type with a field list (SF_RECORD).
template <class T>
concept HasFields = requires { { T::Fields() } -> std::same_as<const FieldList<T>&>; };

}  // namespace sf

// Declares the record's field list, inside its class (public).
#define SF_RECORD(Type) static const ::sf::FieldList<Type>& Fields();
