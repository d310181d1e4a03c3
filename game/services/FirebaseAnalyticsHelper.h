#pragma once
// FirebaseAnalyticsHelper: the one door through which the game reports analytics
// events. Plain values become parameters named Param0, Param1, ... in order; whole
// numbers stay whole numbers, everything else is sent as text. Analytics never
// interrupts the game: a failure is only written to the log.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sf {

// One value handed to LogEvent. std::monostate stands for an absent value, which makes
// the whole event fail (and be dropped) as a value that cannot be sent.
using AnalyticsValue = std::variant<std::monostate, int, int64_t, double, std::string>;

class FirebaseAnalyticsHelper {
public:
  // Logs eventName with one parameter per value (Param0 = args[0], ...).
  static void LogEvent(std::string_view eventName, const std::vector<AnalyticsValue>& args = {});
  // Accepted for callers that report a named float; logs nothing.
  static void LogEvent(std::string_view eventName, std::string_view parameter, float value);
};

}  // namespace sf
