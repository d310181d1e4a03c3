#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Outcome {
  int exitCode;
  std::string err;  // what the program wrote on standard error
};

// Runs the built program with these arguments and collects its exit code and stderr.
Outcome RunProgram(const std::string& args) {
  const std::filesystem::path errFile =
      std::filesystem::temp_directory_path() / ("shopfloor_main_test_" + std::to_string(::getpid()) + ".err");
  const std::string command = std::string("'") + SHOPFLOOR_BINARY + "' " + args + " >/dev/null 2>'" + errFile.string() + "'";
  const int status = std::system(command.c_str());
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(errFile);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

const std::string kTestAssets = std::string("--assets '") + SHOPFLOOR_TEST_DIR + "/data/assets'";

// A data directory of the test's own, so that no run touches the player's profile.
struct TestDataDir {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("shopfloor_main_test_data_" + std::to_string(::getpid()));
  ~TestDataDir() { std::filesystem::remove_all(path); }
  std::string arg() const { return "--data-dir '" + path.string() + "' "; }
};

TEST(Program, RunsTheBootSceneForTheGivenFramesAndExitsCleanly) {
  TestDataDir data;
  const Outcome run = RunProgram("--headless --frames 3 --seed 7 " + data.arg());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(std::filesystem::exists(data.path / "settings.json"));  // quitting saved the profile there
}

TEST(Program, RunsANamedSceneFromAnotherAssetFolder) {
  TestDataDir data;
  const Outcome run = RunProgram("--headless --scene Plain --frames 2 " + data.arg() + kTestAssets);
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(Program, BadArgumentsOrAMissingSceneExitWithOneLine) {
  const char* cases[] = {
      "--frames -1",     "--frames many",       "--seed abc",           "--no-such-flag",
      "--scene Missing", "--scene ../Loading",  "--assets /no/such/dir", "--scene Broken " /* + test assets */,
  };
  for (const char* args : cases) {
    SCOPED_TRACE(args);
    std::string line = args;
    if (line.starts_with("--scene Broken")) line += kTestAssets;
    TestDataDir data;
    const Outcome run = RunProgram("--headless " + data.arg() + line);
    EXPECT_NE(run.exitCode, 0);
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // exactly one line
    EXPECT_TRUE(run.err.starts_with("shopfloor: ")) << run.err;
  }
}

}  // namespace
