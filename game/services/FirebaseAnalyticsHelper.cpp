/*
 * Turns a list of loosely typed values into named parameters and passes them to the engine's
 * analytics. The public LogEvent only wraps Send, which does the conversion and reports a refused
 * event through an error string. Exceptions stop at that wrapper.
 */
#include "game/services/FirebaseAnalyticsHelper.h"

#include <spdlog/fmt/fmt.h>

#include "engine/core/Log.h"
#include "engine/services/Analytics.h"

namespace sf {

namespace {

void Send(std::string_view eventName, const std::vector<AnalyticsValue>& args) {
  std::vector<AnalyticsParameter> parameters;
  parameters.reserve(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    AnalyticsParameter p{"Param" + std::to_string(i), std::string()};
    const AnalyticsValue& v = args[i];
    // One absent value drops the whole event: {5, absent} sends nothing, although Param0 was
    // already built.
    if (std::holds_alternative<std::monostate>(v)) {
      Log::Warning("analytics: event \"{}\" dropped, value {} is absent", eventName, i);
      return;
    }
    // An int is widened so both integer kinds travel as int64_t; a double such as 0.5 becomes the
    // text "0.5".
    if (const int* small = std::get_if<int>(&v)) p.value = static_cast<int64_t>(*small);
    else if (const int64_t* whole = std::get_if<int64_t>(&v)) p.value = *whole;
    else if (const double* d = std::get_if<double>(&v)) p.value = fmt::format("{}", *d);
    else p.value = std::get<std::string>(v);
    parameters.push_back(std::move(p));
  }
  std::string error;
  if (!Analytics::LogEvent(eventName, parameters, &error)) Log::Warning("analytics: {}", error);
}

}  // namespace

void FirebaseAnalyticsHelper::LogEvent(std::string_view eventName, const std::vector<AnalyticsValue>& args) {
  // Analytics must never interrupt the caller.
  try {
    Send(eventName, args);
  } catch (const std::exception& e) {
    Log::Warning("analytics: event \"{}\" failed: {}", eventName, e.what());
  } catch (...) {
    // Catches thrown objects not derived from std::exception, which carry no what() to log.
    Log::Warning("analytics: event \"{}\" failed", eventName);
  }
}

void FirebaseAnalyticsHelper::LogEvent(std::string_view, std::string_view, float) {}

}  // namespace sf
