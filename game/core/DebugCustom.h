#pragma once
// DebugCustom: the game's debug lines. The logging operations write nothing in the game
// as shipped; a failed assertion is reported as an engine error line (visible with
// --log) and counted, and the game carries on.

#include <string>
#include <string_view>

#include <spdlog/fmt/fmt.h>

namespace sf {

class Object;

class DebugCustom {
public:
  // ---- logging: silent ------------------------------------------------------------------
  template <class T> static void Log(const T&) {}
  template <class... A> static void LogFormat(std::string_view, const A&...) {}
  template <class T> static void LogError(const T&) {}
  template <class T> static void LogWarning(const T&) {}
  template <class T> static void LogWarning(const T&, const Object*) {}
  template <class... A> static void LogWarning(const Object*, std::string_view, const A&...) {}

  // ---- assertions -----------------------------------------------------------------------
  static void Assert(bool condition) {
    if (!condition) Fail({});
  }
  static void Assert(bool condition, std::string_view message) {
    if (!condition) Fail(message);
  }
  // The format ("{}" placeholders) is filled with the arguments only when it fails.
  template <class A0, class... A>
  static void Assert(bool condition, std::string_view format, const A0& first, const A&... rest) {
    if (!condition) Fail(Format(format, first, rest...));
  }

  // Failed assertions since the start of the run.
  static int failedAssertCount();

private:
  static void Fail(std::string_view message);
  template <class... A> static std::string Format(std::string_view format, const A&... args) {
    try {
      return fmt::vformat(format, fmt::make_format_args(args...));
    } catch (const fmt::format_error&) {
      return std::string(format);
    }
  }
};

}  // namespace sf
