#pragma once
// The logging facade. Silent unless switched on (--log, or the game's log switch);
// diagnostics never change what the game does.

#include <string_view>

#include <spdlog/fmt/fmt.h>

namespace sf {

enum class LogLevel { Debug, Info, Warning, Error };

struct Log {
  static void SetEnabled(bool on);
  static bool isEnabled();
  // Sends lines to this file as well as to standard error (empty path: stderr only).
  static void SetFile(std::string_view path);

  static void Write(LogLevel level, std::string_view message);

  template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) {
    if (isEnabled()) Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) {
    if (isEnabled()) Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) {
    if (isEnabled()) Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) {
    if (isEnabled()) Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  // A problem the person running the program must hear of even with the log off (the
  // player's data cannot be kept or saved): one line on standard error, "shopfloor: "
  // and the message; with the log on it goes to the log as a warning instead.
  template <class... A> static void Notice(fmt::format_string<A...> f, A&&... a) {
    WriteNotice(fmt::format(f, std::forward<A>(a)...));
  }
  static void WriteNotice(std::string_view message);
};

}  // namespace sf
