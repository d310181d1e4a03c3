#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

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
  std::string out;  // and on standard output
};

std::string TakeOutput(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(file);
  return text.str();
}

// Runs the built program with these arguments and collects its exit code and output; a
// run that does not end within a minute is stopped (exit code 124).
Outcome RunProgram(const std::string& args) {
  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("shopfloor_main_test_" + std::to_string(::getpid()));
  const std::string command = std::string("timeout 60 '") + SHOPFLOOR_BINARY + "' " + args + " >'" + base.string() +
                              ".out' 2>'" + base.string() + ".err'";
  const int status = std::system(command.c_str());
  const std::string err = TakeOutput(base.string() + ".err");
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err, TakeOutput(base.string() + ".out")};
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

// A headless run told to stop (Ctrl-C, SIGTERM from a long run's time budget) quits as
// at the end of its frames: exit 0, the profile saved, the checks' figures written.
TEST(Program, AHeadlessRunStoppedBySigintOrSigtermQuitsAndSaves) {
  for (const int stop : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(stop == SIGINT ? "SIGINT" : "SIGTERM");
    TestDataDir data;
    const std::filesystem::path err = data.path.string() + ".err";
    const std::string dataDir = data.path.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int file = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(file, 2);
      const char* argv[] = {SHOPFLOOR_BINARY, "--headless", "--log", "--check-items", "--data-dir", dataDir.c_str(),
                            nullptr};  // no --frames: it would run until told to stop
      ::execv(SHOPFLOOR_BINARY, const_cast<char* const*>(argv));
      ::_exit(127);
    }
    // Stop it once its first map is loaded, so the stop lands in the frame loop.
    const auto start = std::chrono::steady_clock::now();
    std::string log;
    while (log.find("Scene \"Map01\" loaded") == std::string::npos &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      std::ifstream in(err);
      log.assign(std::istreambuf_iterator<char>(in), {});
    }
    ::kill(pid, stop);
    int status = 0;
    ::waitpid(pid, &status, 0);
    log = TakeOutput(err);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n" << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_TRUE(std::filesystem::exists(data.path / "settings.json"));
    EXPECT_NE(log.find("shopfloor: check: "), std::string::npos) << log;
  }
}

// Exactly one line on standard error, the program's own.
void ExpectOneLine(const Outcome& run) {
  ASSERT_FALSE(run.err.empty());
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_TRUE(run.err.starts_with("shopfloor: ")) << run.err;
}

TEST(Program, ACommandLineItWillNotRunWithIsOneLineAndExitCodeTwo) {
  const std::string file =
      std::filesystem::temp_directory_path() / ("shopfloor_main_test_file_" + std::to_string(::getpid()));
  std::ofstream(file) << "x";
  const std::string cases[] = {
      "--frames -1", "--frames many", "--frames ''", "--frames 1.5", "--frames 99999999999999999999",
      "--frames 1000000000001", "--seed abc", "--seed -1", "--seed ''", "--seed 18446744073709551616",
      "--no-such-flag", "--assets /no/such/dir", "--data-dir ''", "--data-dir '" + file + "'",
      "--data-dir '" + file + "/below'", "--data-dir /proc", "--scene ''", "--screenshot ''",
      "--screenshot shot.png",  // with --headless
      "--remote-config ftp://127.0.0.1/x", "--remote-config 127.0.0.1:8000", "--remote-env Windows",
      "--remote-values ''", "--ping-url file:///etc/hosts",
  };
  for (const std::string& args : cases) {
    SCOPED_TRACE(args);
    TestDataDir data;  // each option once: a repeated one is refused for that alone
    const std::string frames = args.starts_with("--frames") ? "" : "--frames 2 ";
    const std::string dataDir = args.starts_with("--data-dir") ? "" : data.arg();
    const Outcome run = RunProgram("--headless " + frames + dataDir + args);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    ExpectOneLine(run);
  }
  std::filesystem::remove(file);
}

TEST(Program, AStartThatCannotGoOnIsOneLineAndExitCodeOne) {
  const std::string cases[] = {"--scene Missing", "--scene ../Loading", "--scene Broken " + kTestAssets};
  for (const std::string& args : cases) {
    SCOPED_TRACE(args);
    TestDataDir data;
    const Outcome run = RunProgram("--headless " + data.arg() + args);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    ExpectOneLine(run);
  }
}

// A windowed start that cannot go on says so once and still closes the sound device.
TEST(Program, AWindowedStartThatFailsIsOneLineAndExitCodeOne) {
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  const std::string kept = previous ? previous : "";
  const char* previousAudio = std::getenv("SDL_AUDIODRIVER");
  const std::string keptAudio = previousAudio ? previousAudio : "";
  struct Case {
    const char* driver;
    std::string args;
  };
  const Case cases[] = {
      {"nosuchdriver", "--screenshot /tmp/shopfloor_never.png --frames 1"},  // no window
      {"offscreen", "--scene Missing --screenshot /tmp/shopfloor_never.png --frames 1"},
      {"offscreen", "--scene Missing --frames 1"},  // with sound: the device is shut down too
  };
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card here: ALSA would print its own line
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.driver) + " " + c.args);
    setenv("SDL_VIDEODRIVER", c.driver, 1);
    TestDataDir data;
    const Outcome run = RunProgram(data.arg() + c.args);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    ExpectOneLine(run);
  }
  if (previous) setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
  if (previousAudio) setenv("SDL_AUDIODRIVER", keptAudio.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(std::filesystem::exists("/tmp/shopfloor_never.png"));
}

TEST(Program, HelpListsEveryOptionAndTheExitCodes) {
  const Outcome run = RunProgram("--help");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  for (const char* option : {"--headless", "--scene", "--frames", "--seed", "--data-dir", "--assets", "--screenshot",
                             "--log", "--help", "--remote-config", "--remote-env", "--remote-values", "--ping-url",
                             "Exit status"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

}  // namespace
