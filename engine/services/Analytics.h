#pragma once
// Analytics: a local analytics service. Each event is appended as one JSON line to
// analytics.jsonl in the data directory: the wall-clock time, the event's name and its
// parameters in order, each with a name and a text, whole-number or double value.
//
//   {"time":"2026-03-01T10:00:00+01:00","name":"Map0_build3",
//    "params":[{"name":"Param0","int":5},{"name":"Param1","text":"abc"}]}
//
// A line is written with one append, so earlier lines are never touched; a line cut off
// by a crash is skipped by the reader and the next event starts on a fresh line.
// Doubles JSON cannot hold are written as the texts "inf", "-inf" and "nan". Main thread.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sf {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;

  friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

struct AnalyticsEvent {
  std::string time;  // ISO 8601 local time with its UTC offset
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

class Analytics {
public:
  static constexpr std::string_view fileName = "analytics.jsonl";

  // Appends the event. False, with the reason in error, when the name is empty, a text
  // is not valid UTF-8 or the file cannot be written; nothing is written then.
  static bool LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters,
                       std::string* error = nullptr);

  // Every readable event of the file, in the order they were logged (lines that are not
  // whole events are skipped). Empty when there is no file.
  static std::vector<AnalyticsEvent> ReadEvents();
  // The events' names only, in order.
  static std::vector<std::string> ReadEventNames();

  // The file in the data directory.
  static std::filesystem::path FilePath();
};

}  // namespace sf
