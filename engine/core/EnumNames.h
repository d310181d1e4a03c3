#pragma once
// EnumNames<E>: the member names of an enumeration, both ways. Names are keys in saved
// data, words in scene files and text in diagnostics. Declare an enumeration with
// SF_ENUM and its names come from the very list of its members:
//
//   SF_ENUM(TypeZoom, int32_t,
//     NONE = 0,      // comments stay where they help
//     ZOOMIN = 1,
//     ZOOMOUT = 2);
//
// This declares `enum class TypeZoom : int32_t {...}` and EnumNames<TypeZoom>::table, the
// {member, name} pairs in declaration order (and ::typeName, "TypeZoom"). A member is written NAME or NAME = integer
// (a decimal literal, possibly negative); without one it follows the previous member.
// SF_ENUM is used inside namespace sf. An enumeration declared by hand may specialise
// EnumNames itself with a `table` of the same shape.

#include <array>
#include <cstddef>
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

// The enumeration's own name where SF_ENUM declared it, else "enumeration".
template <class E>
constexpr std::string_view EnumTypeName() {
  if constexpr (requires { EnumNames<E>::typeName; }) return EnumNames<E>::typeName;
  else return "enumeration";
}

template <class E>
constexpr bool EnumIsDefined(E value) {
  for (const auto& entry : EnumNames<E>::table)
    if (entry.first == value) return true;
  return false;
}

namespace enumlist {

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Members in the written list "A = 1, B, C = -3" (an empty last entry is a trailing comma).
constexpr size_t Count(std::string_view list) {
  size_t n = 0;
  while (!Trim(list).empty()) {
    ++n;
    const size_t comma = list.find(',');
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return n;
}

template <class E, size_t N>
constexpr std::array<std::pair<E, std::string_view>, N> Table(std::string_view list) {
  using U = std::underlying_type_t<E>;
  std::array<std::pair<E, std::string_view>, N> out{};
  long long next = 0;
  for (size_t i = 0; i < N; ++i) {
    const size_t comma = list.find(',');
    const std::string_view entry = Trim(list.substr(0, comma));
    list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
    const size_t equals = entry.find('=');
    const std::string_view name = Trim(entry.substr(0, equals));
    if (equals != std::string_view::npos) {
      std::string_view value = Trim(entry.substr(equals + 1));
      const bool negative = !value.empty() && value.front() == '-';
      if (negative) value = Trim(value.substr(1));
      if (value.empty()) throw "SF_ENUM: a member's value is a decimal integer";
      long long v = 0;
      for (char c : value) {
        if (c < '0' || c > '9') throw "SF_ENUM: a member's value is a decimal integer";
        v = v * 10 + (c - '0');
      }
      next = negative ? -v : v;
    }
    out[i] = {static_cast<E>(static_cast<U>(next)), name};
    ++next;
  }
  return out;
}

}  // namespace enumlist
}  // namespace sf

#define SF_ENUM(Name, Underlying, ...)                                                     \
  enum class Name : Underlying { __VA_ARGS__ };                                            \
  template <>                                                                              \
  struct EnumNames<Name> {                                                                 \
    static constexpr std::string_view typeName = #Name;                                    \
    static constexpr auto table =                                                          \
        ::sf::enumlist::Table<Name, ::sf::enumlist::Count(#__VA_ARGS__)>(#__VA_ARGS__);    \
  }
