/*
 * Turns single JSON values into engine fields and stops with an AssetError naming the place when a
 * value is refused. A FieldReader carries that place, the file's rules and the numeric limit;
 * Element, Member and Limited return altered copies, so nested reads extend the key text while the
 * parent reader stays as it was. The Read functions check the JSON kind before converting, and
 * hand numbers beyond a limit to OutOfRange, which refuses or clamps by the rules. References are
 * not resolved here: Defer queues them in the list given to the constructor.
 */
#include "engine/assets/FieldReader.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace sf {

namespace {
constexpr double kVectorMax = 1e6;  // every number of a vector, colour or rotation: finite, within +-1e6

std::string TypeOf(const nlohmann::json& j) { return j.type_name(); }

std::string Number(double v) { return fmt::format("{}", v); }
}  // namespace

// An infinite end counts as open: min 0 with no max gives ">= 0", and two open ends give an empty
// text.
std::string Limit::Text() const {
  const bool low = min > -std::numeric_limits<double>::infinity();
  const bool high = max < std::numeric_limits<double>::infinity();
  if (low && high) return fmt::format("{}..{}", min, max);
  if (low) return fmt::format(">= {}", min);
  if (high) return fmt::format("<= {}", max);
  return {};
}

// Only the address of pending is kept, so the list must outlive this reader and every copy derived
// from it.
FieldReader::FieldReader(std::vector<PendingReference>& pending, const void* scope, std::string source,
                         std::string objectPath, std::string key, const Component* component, std::string field)
    : pendingList(&pending),
      scopeId(scope),
      sourceName(std::move(source)),
      objectPath(std::move(objectPath)),
      keyName(std::move(key)),
      owner(component),
      fieldName(std::move(field)) {}

// pendingList stays null, which is how Where and Defer recognise a data file.
FieldReader FieldReader::ForData(std::string source, ReadRules rules) {
  FieldReader r;
  r.sourceName = std::move(source);
  r.fileRules = rules;
  return r;
}

std::string FieldReader::Where() const {
  if (!pendingList) return keyName.empty() ? sourceName : fmt::format("{}: key \"{}\"", sourceName, keyName);
  return fmt::format("{}: object \"{}\", key \"{}\"", sourceName, objectPath, keyName);
}

void FieldReader::Fail(std::string_view what) const { throw AssetError(fmt::format("{}: {}", Where(), what)); }

void FieldReader::Note(std::string_view what) const { Log::Warning("{}: {}", Where(), what); }

// The copy keeps the limit, so a limit set on a list field applies to each number in it.
FieldReader FieldReader::Element(size_t index) const {
  FieldReader element = *this;
  element.keyName += fmt::format("[{}]", index);
  return element;
}

// The limit is replaced, not inherited. An empty key, as at the root of a data file, adds no
// leading dot; otherwise "levels[0]" and "counts" join to "levels[0].counts".
FieldReader FieldReader::Member(std::string_view name, const Limit& limit) const {
  FieldReader member = *this;
  member.keyName = keyName.empty() ? std::string(name) : keyName + "." + std::string(name);
  member.fieldLimit = limit;
  return member;
}

FieldReader FieldReader::Limited(const Limit& limit) const {
  FieldReader limited = *this;
  limited.fieldLimit = limit;
  return limited;
}

// Where() becomes text now, so a failure during the later wiring can still name the place without
// this reader.
void FieldReader::Defer(std::string path, std::string wanted, std::function<bool(GameObject&)> bind) const {
  if (!pendingList) Fail("a data file holds no references to objects");
  pendingList->push_back(PendingReference{scopeId, std::move(path), std::move(wanted), std::move(bind), Where(),
                                          owner, fieldName});
}

// DroppedLine carries only the bare reason; the list or map that catches it adds the place through
// its own Note. Both branches throw, so callers need no return after it.
void RefuseMember(const FieldReader& r, std::string_view what) {
  if (r.rules().isBroughtIntoRange) throw DroppedLine(std::string(what));
  r.Fail(what);
}

void ReadBool(const nlohmann::json& j, bool& out, const FieldReader& r) {
  if (!j.is_boolean()) r.Fail("expected true or false, not " + TypeOf(j));
  out = j.get<bool>();
}

namespace {
// The number v is beyond [lo, hi]: refused, or brought to the nearer end with a note.
double OutOfRange(double v, double lo, double hi, std::string_view bounds, const FieldReader& r) {
  // Callers pass only values outside the range, so not below lo means above hi: with 0..10, 12
  // becomes 10 and -3 becomes 0.
  const double kept = v < lo ? lo : hi;
  if (!r.rules().isBroughtIntoRange) r.Fail(fmt::format("{} is out of range ({})", Number(v), bounds));
  r.Note(fmt::format("{} is out of range ({}); read as {}", Number(v), bounds, Number(kept)));
  return kept;
}
}  // namespace

// Both outputs are filled, and the caller takes the one that matches the signedness of its type.
void ReadInteger(const nlohmann::json& j, int64_t min, uint64_t max, int64_t& outSigned, uint64_t& outUnsigned,
                 const FieldReader& r) {
  // The type's range, narrowed by the field's limit (rounded inward).
  const Limit& limit = r.limit();
  double lo = static_cast<double>(min);
  double hi = static_cast<double>(max);
  // Rounding inward keeps a clamped result whole and inside the limit: 0.5..3.7 becomes 1..3.
  if (limit.min > lo) lo = std::ceil(limit.min);
  if (limit.max < hi) hi = std::floor(limit.max);
  const std::string bounds = limit.isSet() ? limit.Text() : fmt::format("{}..{}", min, max);

  auto store = [&](double v) {
    if (v < 0) {
      outSigned = static_cast<int64_t>(v);
      outUnsigned = 0;
    } else {
      outUnsigned = static_cast<uint64_t>(v);
      outSigned = static_cast<int64_t>(v);
    }
  };
  if (j.is_number_unsigned()) {
    const uint64_t v = j.get<uint64_t>();
    // Above 2^53 a double cannot tell all neighbouring integers apart, so the exact compare with
    // max catches what the rounded one misses.
    if (static_cast<double>(v) > hi || v > max) return store(OutOfRange(static_cast<double>(v), lo, hi, bounds, r));
    if (static_cast<double>(v) < lo) return store(OutOfRange(static_cast<double>(v), lo, hi, bounds, r));
    outUnsigned = v;
    outSigned = static_cast<int64_t>(v);
  } else if (j.is_number_integer()) {
    const int64_t v = j.get<int64_t>();
    if (v < min || static_cast<double>(v) < lo || static_cast<double>(v) > hi)
      return store(OutOfRange(static_cast<double>(v), lo, hi, bounds, r));
    outSigned = v;
    outUnsigned = static_cast<uint64_t>(v);
  } else if (j.is_number_float()) {
    // Another writer may put a whole number as 3.0; a fraction is no whole number.
    const double d = j.get<double>();
    // Refused under all rules, since clamping covers range only: 3.0 passes, 3.5 fails. Infinity
    // equals its own trunc, hence the separate finite test.
    if (!std::isfinite(d) || std::trunc(d) != d) r.Fail("expected an integer, not " + Number(d));
    if (d < lo || d > hi) return store(OutOfRange(d, lo, hi, bounds, r));
    store(d);
  } else {
    r.Fail("expected an integer, not " + TypeOf(j));
  }
}

void ReadDouble(const nlohmann::json& j, double& out, bool isFloat, const FieldReader& r) {
  if (!j.is_number()) r.Fail("expected a number, not " + TypeOf(j));
  const double d = j.get<double>();
  if (!std::isfinite(d)) r.Fail("expected a finite number");
  const Limit& limit = r.limit();
  // The type's largest value stands in for an open end of the limit, so 1e39 read for a float is
  // out of range instead of overflowing in the caller's cast.
  const double typeMax = isFloat ? static_cast<double>(std::numeric_limits<float>::max()) : std::numeric_limits<double>::max();
  const double lo = std::max(limit.min, -typeMax);
  const double hi = std::min(limit.max, typeMax);
  if (d < lo || d > hi) {
    out = OutOfRange(d, lo, hi, limit.isSet() ? limit.Text() : "beyond a float", r);
    return;
  }
  out = d;
}

void ReadString(const nlohmann::json& j, std::string& out, const FieldReader& r) {
  if (!j.is_string()) r.Fail("expected a string, not " + TypeOf(j));
  out = j.get<std::string>();
}

// out must have room for count floats. They are written one by one, so a failure part way leaves
// the earlier ones changed.
void ReadFloats(const nlohmann::json& j, float* out, size_t count, const FieldReader& r) {
  if (!j.is_array() || j.size() != count) r.Fail(fmt::format("expected an array of {} numbers", count));
  for (size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) r.Fail(fmt::format("expected an array of {} numbers", count));
    const double d = j[i].get<double>();
    // The negated compare also refuses NaN, for which every ordering is false. This bound is never
    // clamped; only the field's own limit below can be.
    if (!(std::abs(d) <= kVectorMax)) r.Fail(fmt::format("{} is out of range (-1e6..1e6)", Number(d)));
    const Limit& limit = r.limit();
    out[i] = static_cast<float>(d < limit.min || d > limit.max ? OutOfRange(d, limit.min, limit.max, limit.Text(), r) : d);
  }
}

void ReadQuat(const nlohmann::json& j, glm::quat& out, const FieldReader& r) {
  if (j.is_array() && j.size() == 3) {
    glm::vec3 degrees;
    ReadFloats(j, &degrees[0], 3, r);
    out = glm::quat(glm::radians(degrees));
    return;
  }
  if (!j.is_array() || j.size() != 4) r.Fail("expected euler degrees [x, y, z] or a quaternion [x, y, z, w]");
  float v[4];
  ReadFloats(j, v, 4, r);
  // The glm constructor takes w first, while the file lists it last.
  const glm::quat q(v[3], v[0], v[1], v[2]);
  // The dot product is the squared length, so lengths up to about 1e-6 are refused before
  // normalize would divide by them.
  if (!(glm::dot(q, q) > 1e-12f)) r.Fail("a quaternion of length zero is no rotation");
  out = glm::normalize(q);
}

void ReadVec4(const nlohmann::json& j, glm::vec4& out, const FieldReader& r) {
  if (!j.is_string()) {
    ReadFloats(j, &out[0], 4, r);
    return;
  }
  // A colour written the way artists do.
  const std::string text = j.get<std::string>();
  // Checking every digit first matters because stoi would accept a sign or leading space and would
  // stop quietly at a bad second digit.
  const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                      text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!shaped) r.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"" + text + "\"");
  // Starting from ones gives the six-digit form an alpha of 1.
  out = glm::vec4(1.0f);
  // Each pair starts at 1 + 2 * i: "#FF8000" gives FF = 1.0, 80 = 128/255 or about 0.502, and 00 =
  // 0, then stops at offset 7.
  for (size_t i = 0; 1 + 2 * i < text.size(); ++i)
    out[static_cast<glm::length_t>(i)] = static_cast<float>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f;
}

void ReadTemplate(const nlohmann::json& j, TemplateRef& out, const FieldReader& r) {
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
    out = {};
    return;
  }
  if (!j.is_string()) r.Fail("expected a template path, not " + TypeOf(j));
  std::string error;
  // Unlike object references, a template is loaded at once, so a bad path fails here with the
  // loader's own error text.
  out = Resources::Load(j.get<std::string>(), &error);
  if (!out) r.Fail("no template \"" + j.get<std::string>() + "\" (" + error + ")");
}

void ReadDateTime(const nlohmann::json& j, DateTime& out, const FieldReader& r) {
  if (!j.is_string()) r.Fail("expected a date-time text, not " + TypeOf(j));
  const std::string text = j.get<std::string>();
  auto parsed = DateTime::ParseIso(text);
  if (!parsed) r.Fail("not a date-time: \"" + text + "\"");
  out = *parsed;
}

std::string ReadRefPath(const nlohmann::json& j, const FieldReader& r) {
  if (j.is_null()) return {};
  if (!j.is_string()) r.Fail("expected a path to an object, not " + TypeOf(j));
  return j.get<std::string>();
}

}  // namespace sf
