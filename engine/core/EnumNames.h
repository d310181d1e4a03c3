#pragma once
// EnumNames<E>: the member names of an enumeration, both ways. Names are keys in saved
// data and appear in diagnostics, so every enumeration header specialises this next to
// its declaration:
//
//   template <> struct EnumNames<Facing> {
//     static constexpr std::array<std::pair<Facing, std::string_view>, 3> table{{...}};
//   };

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace sf {

template <class E>
struct EnumNames;  // specialised with a `table` of {member, name} in value order

// The member's name, or empty for a value that is no member.
template <class E>
constexpr std::string_view EnumName(E value) {
  for (const auto& [member, name] : EnumNames<E>::table)
    if (member == value) return name;
  return {};
}

// The member's name, or the number in decimal for a value that is no member.
template <class E>
std::string EnumToString(E value) {
  std::string_view name = EnumName(value);
  if (!name.empty()) return std::string(name);
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The member with exactly this name (case matters), or nullopt.
template <class E>
constexpr std::optional<E> EnumParse(std::string_view name) {
  for (const auto& [member, memberName] : EnumNames<E>::table)
    if (memberName == name) return member;
  return std::nullopt;
}

template <class E>
constexpr bool EnumIsDefined(E value) {
  for (const auto& entry : EnumNames<E>::table)
    if (entry.first == value) return true;
  return false;
}

}  // namespace sf
