#include "engine/services/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDir.h"

namespace sf {
namespace {

using nlohmann::json;

// Without these texts the library would dump the values as null and they would be lost.
nlohmann::ordered_json DoubleToJson(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  return d;
}

// Whole numbers are accepted too, so 5 under "double" reads back as 5.0; a text other than the
// three spellings gives no value.
std::optional<double> DoubleFromJson(const json& j) {
  if (j.is_number()) return j.get<double>();
  if (!j.is_string()) return std::nullopt;
  const std::string& s = j.get_ref<const std::string&>();
  if (s == "nan") return std::nan("");
  if (s == "inf") return HUGE_VAL;
  if (s == "-inf") return -HUGE_VAL;
  return std::nullopt;
}

nlohmann::ordered_json ParameterToJson(const AnalyticsParameter& p) {
  nlohmann::ordered_json out = {{"name", p.name}};
  if (const auto* text = std::get_if<std::string>(&p.value)) out["text"] = *text;
  else if (const auto* whole = std::get_if<int64_t>(&p.value)) out["int"] = *whole;
  else out["double"] = DoubleToJson(std::get<double>(p.value));
  return out;
}

// The first key with a fitting value wins, in the order text, int, double. Given "int":5.5 and no
// "double" key, the parameter is refused.
std::optional<AnalyticsParameter> ParameterFromJson(const json& j) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return std::nullopt;
  AnalyticsParameter p{j["name"].get<std::string>(), std::string()};
  if (j.contains("text") && j["text"].is_string()) {
    p.value = j["text"].get<std::string>();
  } else if (j.contains("int") && j["int"].is_number_integer()) {
    p.value = j["int"].get<int64_t>();
  } else if (j.contains("double")) {
    std::optional<double> d = DoubleFromJson(j["double"]);
    if (!d) return std::nullopt;
    p.value = *d;
  } else {
    return std::nullopt;
  }
  return p;
}

// Parsing is told not to throw, so a broken line comes back as a discarded value. One bad
// parameter drops the whole event, while a missing "params" counts as an empty list.
std::optional<AnalyticsEvent> EventFromLine(const std::string& line) {
  json j = json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  if (!j.contains("name") || !j["name"].is_string() || !j.contains("time") || !j["time"].is_string())
    return std::nullopt;
  AnalyticsEvent e{j["time"].get<std::string>(), j["name"].get<std::string>(), {}};
  if (j.contains("params")) {
    if (!j["params"].is_array()) return std::nullopt;
    for (const json& pj : j["params"]) {
      std::optional<AnalyticsParameter> p = ParameterFromJson(pj);
      if (!p) return std::nullopt;
      e.parameters.push_back(std::move(*p));
    }
  }
  return e;
}

void ReportAnalyticsProblem(std::string* out, std::string message) {
  if (out != nullptr) *out = std::move(message);
}

// True when the file is empty or ends with a line break (false for a cut-off line).
bool EndsWithNewline(int fd) {
  // The seek does not decide where the next write lands, because LogEvent opens the file in append
  // mode. A failed seek or read returns true, so no extra break is added.
  off_t size = ::lseek(fd, 0, SEEK_END);
  if (size <= 0) return true;
  char last = 0;
  if (::pread(fd, &last, 1, size - 1) != 1) return true;
  return last == '\n';
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    // The call may take fewer bytes than asked: with 60 of 100 taken, the next turn sends the
    // other 40.
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::filesystem::path Analytics::FilePath() { return DataDir::Path() / fileName; }

bool Analytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters,
                         std::string* error) {
  if (name.empty()) {
    ReportAnalyticsProblem(error, "an analytics event needs a name");
    return false;
  }
  std::string line;
  try {
    nlohmann::ordered_json event = {{"time", DateTime::Now().ToIsoString()}, {"name", std::string(name)}};
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const AnalyticsParameter& p : parameters) params.push_back(ParameterToJson(p));
    event["params"] = std::move(params);
    line = event.dump();  // throws on text that is not UTF-8
  } catch (const nlohmann::json::exception& e) {
    ReportAnalyticsProblem(error, std::string("analytics event \"") + std::string(name) + "\" cannot be written: " + e.what());
    return false;
  }
  line += '\n';

  const std::filesystem::path file = FilePath();
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    ReportAnalyticsProblem(error, "cannot open " + file.string() + ": " + std::strerror(errno));
    return false;
  }
  // A line cut off by an earlier crash is closed first so that this one stays readable.
  if (!EndsWithNewline(fd)) line.insert(line.begin(), '\n');
  bool written = WriteAll(fd, line);
  int savedErrno = errno;
  bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ReportAnalyticsProblem(error, "cannot write " + file.string() + ": " + std::strerror(written ? errno : savedErrno));
    return false;
  }
  return true;
}

std::vector<AnalyticsEvent> Analytics::ReadEvents() {
  std::vector<AnalyticsEvent> events;
  std::ifstream in(FilePath(), std::ios::binary);
  std::string line;
  // A missing file leaves the stream failed, so the loop does not run.
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (std::optional<AnalyticsEvent> e = EventFromLine(line)) events.push_back(std::move(*e));
    else Log::Warning("analytics: skipped a line that is not a whole event");
  }
  return events;
}

std::vector<std::string> Analytics::ReadEventNames() {
  std::vector<std::string> names;
  for (AnalyticsEvent& e : ReadEvents()) names.push_back(std::move(e.name));
  return names;
}

}  // namespace sf
