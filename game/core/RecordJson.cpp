/*
 * Converts single JSON values to C++ values and refuses those of the wrong kind. Each Read tests
 * the kind before it converts and assigns out last, so a failed read leaves out as it was. Faults
 * found here leave through Fail as one exception type.
 */
#include "game/core/RecordJson.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace sf::recordjson {

void Fail(std::string_view what) {
  throw nlohmann::json::type_error::create(302, std::string(what), nullptr);
}

// A plain cast would expose the float's rounding: 0.07f becomes 0.0700000003 as a double. Going
// through the text "0.07" gives the double nearest to 0.07 instead.
double FloatValue(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[64];
  // One byte is held back for the terminator, which to_chars does not write and strtod needs.
  auto [end, ec] = std::to_chars(text, text + sizeof(text) - 1, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(text, nullptr);
}

void ExpectObject(const nlohmann::json& j, std::string_view record) {
  if (!j.is_object()) Fail(std::string(record) + ": expected an object, not " + j.type_name());
}

void Read(const nlohmann::json& j, bool& out) {
  if (!j.is_boolean()) Fail(std::string("expected true or false, not ") + j.type_name());
  out = j.get<bool>();
}

void Read(const nlohmann::json& j, int& out) {
  if (j.is_number_integer() || j.is_number_unsigned()) {
    // Unsigned values are tested as uint64_t, because a very large one would turn negative in
    // int64_t and could slip past the range test.
    if (j.is_number_unsigned()) {
      const auto u = j.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) Fail("whole number out of range");
      out = static_cast<int>(u);
      return;
    }
    const auto s = j.get<int64_t>();
    if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) Fail("whole number out of range");
    out = static_cast<int>(s);
    return;
  }
  if (j.is_number_float()) {
    // A writer may put a whole number as 3.0.
    const double d = j.get<double>();
    // The range is tested before the cast, which is undefined for a double outside int. 3.0 passes
    // and 3.5 fails; NaN fails the first test and infinity the range test.
    if (std::trunc(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
      Fail("expected a whole number");
    out = static_cast<int>(d);
    return;
  }
  Fail(std::string("expected a whole number, not ") + j.type_name());
}

void Read(const nlohmann::json& j, double& out) {
  if (!j.is_number()) Fail(std::string("expected a number, not ") + j.type_name());
  out = j.get<double>();
}

void Read(const nlohmann::json& j, float& out) {
  double d = 0;
  Read(j, d);
  out = static_cast<float>(d);
}

void Read(const nlohmann::json& j, std::string& out) {
  if (!j.is_string()) Fail(std::string("expected a text, not ") + j.type_name());
  out = j.get<std::string>();
}

void Read(const nlohmann::json& j, DateTime& out) {
  if (!j.is_string()) Fail(std::string("expected a date-time text, not ") + j.type_name());
  const std::string text = j.get<std::string>();
  auto parsed = DateTime::ParseIso(text);
  if (!parsed) Fail("not a date-time: \"" + text + "\"");
  out = *parsed;
}

}  // namespace sf::recordjson
