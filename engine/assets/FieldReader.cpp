#include "engine/assets/FieldReader.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"

namespace sf {

FieldReader::FieldReader(std::vector<PendingReference>& pending, const void* scope, std::string source,
                         std::string objectPath, std::string key, const Component* component, std::string field)
    : pendingList(&pending),
      scopeId(scope),
      sourceName(std::move(source)),
      objectPath(std::move(objectPath)),
      keyName(std::move(key)),
      owner(component),
      fieldName(std::move(field)) {}

std::string FieldReader::Where() const {
  return fmt::format("{}: object \"{}\", key \"{}\"", sourceName, objectPath, keyName);
}

void FieldReader::Fail(std::string_view what) const { throw AssetError(fmt::format("{}: {}", Where(), what)); }

FieldReader FieldReader::Element(size_t index) const {
  FieldReader element = *this;
  element.keyName += fmt::format("[{}]", index);
  return element;
}

FieldReader FieldReader::Member(std::string_view name) const {
  FieldReader member = *this;
  member.keyName += fmt::format(".{}", name);
  return member;
}

void FieldReader::Defer(std::string path, std::string wanted, std::function<bool(GameObject&)> bind) const {
  pendingList->push_back(PendingReference{scopeId, std::move(path), std::move(wanted), std::move(bind), Where(),
                                          owner, fieldName});
}

void FailJson(const FieldReader& r, const char* what) { r.Fail(what); }

namespace {
std::string TypeOf(const nlohmann::json& j) { return j.type_name(); }
}  // namespace

void ReadBool(const nlohmann::json& j, bool& out, const FieldReader& r) {
  if (!j.is_boolean()) r.Fail("expected true or false, not " + TypeOf(j));
  out = j.get<bool>();
}

void ReadInteger(const nlohmann::json& j, int64_t min, uint64_t max, int64_t& outSigned, uint64_t& outUnsigned,
                 const FieldReader& r) {
  if (j.is_number_unsigned()) {
    const uint64_t v = j.get<uint64_t>();
    if (v > max) r.Fail(fmt::format("{} is out of range (at most {})", v, max));
    outUnsigned = v;
    outSigned = static_cast<int64_t>(v);
  } else if (j.is_number_integer()) {
    const int64_t v = j.get<int64_t>();
    if (v < min) r.Fail(fmt::format("{} is out of range (at least {})", v, min));
    outSigned = v;
    outUnsigned = static_cast<uint64_t>(v);
  } else {
    r.Fail("expected an integer, not " + (j.is_number_float() ? fmt::format("{}", j.get<double>()) : TypeOf(j)));
  }
}

void ReadDouble(const nlohmann::json& j, double& out, const FieldReader& r) {
  if (!j.is_number()) r.Fail("expected a number, not " + TypeOf(j));
  out = j.get<double>();
}

void ReadString(const nlohmann::json& j, std::string& out, const FieldReader& r) {
  if (!j.is_string()) r.Fail("expected a string, not " + TypeOf(j));
  out = j.get<std::string>();
}

void ReadFloats(const nlohmann::json& j, float* out, size_t count, const FieldReader& r) {
  if (!j.is_array() || j.size() != count) r.Fail(fmt::format("expected an array of {} numbers", count));
  for (size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) r.Fail(fmt::format("expected an array of {} numbers", count));
    out[i] = j[i].get<float>();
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
  const glm::quat q(v[3], v[0], v[1], v[2]);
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
  const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                      text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!shaped) r.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"" + text + "\"");
  out = glm::vec4(1.0f);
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
  out = Resources::Load(j.get<std::string>(), &error);
  if (!out) r.Fail("no template \"" + j.get<std::string>() + "\" (" + error + ")");
}

std::string ReadRefPath(const nlohmann::json& j, const FieldReader& r) {
  if (j.is_null()) return {};
  if (!j.is_string()) r.Fail("expected a path to an object, not " + TypeOf(j));
  return j.get<std::string>();
}

}  // namespace sf
