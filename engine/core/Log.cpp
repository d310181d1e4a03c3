/*
 * Sends messages through one shared logger, built on first use with standard error as its first
 * sink and an optional file as its second. Everything but a notice is dropped while the log is
 * off.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <string>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace sf {

namespace {
bool isLogOn = false;

std::shared_ptr<spdlog::logger>& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = std::make_shared<spdlog::logger>("shopfloor", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    l->set_pattern("[%l] %v");
    l->set_level(spdlog::level::debug);
    return l;
  }();
  return logger;
}
}  // namespace

void Log::SetEnabled(bool on) { isLogOn = on; }
bool Log::isEnabled() { return isLogOn; }

void Log::SetFile(std::string_view path) {
  auto& logger = Logger();
  auto& sinks = logger->sinks();
  // Keeps only the standard error sink, so a second call replaces the earlier file; the new file
  // is truncated on opening.
  sinks.resize(1);
  if (!path.empty()) sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(std::string(path), true));
}

void Log::Write(LogLevel level, std::string_view message) {
  if (!isLogOn) return;
  // Indexed by the LogLevel value, so the order must match that enum.
  static constexpr spdlog::level::level_enum levels[] = {spdlog::level::debug, spdlog::level::info,
                                                         spdlog::level::warn, spdlog::level::err};
  Logger()->log(levels[static_cast<int>(level)], message);
  Logger()->flush();
}

void Log::WriteNotice(std::string_view message) {
  if (isLogOn) {
    Write(LogLevel::Warning, message);
    return;
  }
  // The view need not end in a zero byte, so its length is passed along.
  std::fprintf(stderr, "shopfloor: %.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
}

}  // namespace sf
