#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/support/TempDataDir.h"
#include "game/core/DebugCustom.h"

namespace sf::test {
namespace {

class DebugCustomTest : public TempDataDirTest {
protected:
  // What the calls wrote to the log, and how many assertions they failed.
  std::pair<std::string, int> Run(const std::function<void()>& calls) {
    const std::filesystem::path logFile = dir / "log.txt";
    const int before = DebugCustom::failedAssertCount();
    Log::SetEnabled(true);
    Log::SetFile(logFile.string());
    calls();
    Log::SetFile("");
    Log::SetEnabled(false);
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    return {text.str(), DebugCustom::failedAssertCount() - before};
  }
};

TEST_F(DebugCustomTest, LoggingWritesNothingAndHoldingAssertionsStayQuiet) {
  const auto [text, failed] = Run([] {
    DebugCustom::Log("money 5");
    DebugCustom::LogFormat("{} of {}", 1, 2);
    DebugCustom::LogError(42);
    DebugCustom::LogWarning("careful");
    DebugCustom::LogWarning("careful", nullptr);
    DebugCustom::LogWarning(nullptr, "{}", 3);
    DebugCustom::Assert(true);
    DebugCustom::Assert(true, "never shown");
    DebugCustom::Assert(true, "{} {}", 1);  // a bad format is not even looked at
  });
  EXPECT_EQ(text, "");
  EXPECT_EQ(failed, 0);
}

TEST_F(DebugCustomTest, FailedAssertionsReportTheirTextAndTheGameCarriesOn) {
  struct Case {
    const char* label;
    std::function<void()> call;
    const char* line;
  };
  const Case cases[] = {
      {"no text", [] { DebugCustom::Assert(false); }, "[error] Assertion failed\n"},
      {"message", [] { DebugCustom::Assert(false, "stack empty"); }, "[error] Assertion failed: stack empty\n"},
      {"format", [] { DebugCustom::Assert(false, "slot {} of {}", 3, std::string("KHOAI_TAY")); },
       "[error] Assertion failed: slot 3 of KHOAI_TAY\n"},
      {"format not matching its arguments", [] { DebugCustom::Assert(false, "slot {} of {}", 3); },
       "[error] Assertion failed: slot {} of {}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto [text, failed] = Run(c.call);
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
    EXPECT_EQ(failed, 1);
  }
}

}  // namespace
}  // namespace sf::test
