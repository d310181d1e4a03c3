// Kill-safety of the saves: the built program plays the one-loop map headless and saves
// the profile and the map as it quits; it is killed with SIGKILL at random moments around
// those saves, over and over, and after every kill each stored file must hold either the
// text it had before the run or the complete text a whole run writes, never a cut or
// missing one, and never the profile's new text beside the map's old one. Temporary files a kill leaves are swept by the next start.
//
// The loop stops by itself: after SHOPFLOOR_KILL_SECONDS of wall time (default 4; the
// soak runs it much longer) once enough kills landed on each side of the saves.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const kFiles[] = {"settings.json", "OneLoop.corlan"};
constexpr const char* kBuiltLoop =
    R"({"mapName":"OneLoop","locations":[{"index":0,"isUnlock":true},{"index":1,"isUnlock":true},{"index":2,"isUnlock":true}]})";

std::optional<std::string> Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Starts the program on the data directory, silent; its process id.
pid_t Start(const fs::path& dir, int frames) {
  const std::string dataDir = dir.string();
  const std::string frameCount = std::to_string(frames);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    const char* argv[] = {SHOPFLOOR_BINARY, "--headless", "--scene", "OneLoop", "--seed", "5", "--frames",
                          frameCount.c_str(), "--data-dir", dataDir.c_str(), nullptr};
    ::execv(SHOPFLOOR_BINARY, const_cast<char* const*>(argv));
    ::_exit(127);
  }
  return pid;
}

// Runs the program to its end; its exit code (-1 when it did not exit).
int RunWhole(const fs::path& dir, int frames) {
  const pid_t pid = Start(dir, frames);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Temporaries(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".tmp-") != std::string::npos;
  return n;
}

class KillSafety : public sf::test::TempDataDirTest {
protected:
  static constexpr int kFrames = 30;
  std::map<std::string, std::string> before, after;  // file name -> text
  // Lays the files as they were before a run.
  void LayBefore() {
    for (const auto& [name, text] : before) Put(dir / name, text);
  }
};

TEST_F(KillSafety, AKillDuringTheSavesLeavesEachFileWithItsOldOrItsNewWholeText) {
  // A whole run on the built loop gives the files the game writes; laid out again in
  // another layout (indented) they are the "before" texts, which a whole run turns
  // back into exactly the game's own "after" texts.
  Put(dir / "OneLoop.corlan", kBuiltLoop);
  ASSERT_EQ(RunWhole(dir, kFrames), 0);
  for (const char* name : kFiles) {
    const std::optional<std::string> text = Slurp(dir / name);
    ASSERT_TRUE(text) << name;
    before[name] = nlohmann::ordered_json::parse(*text).dump(2) + "\n";
  }
  LayBefore();
  const auto whole = Clock::now();
  ASSERT_EQ(RunWhole(dir, kFrames), 0);
  const double wholeSeconds = std::chrono::duration<double>(Clock::now() - whole).count();
  for (const char* name : kFiles) {
    after[name] = Slurp(dir / name).value_or("");
    ASSERT_NE(after[name], before[name]) << name << ": a run must rewrite it for the kills to tell";
  }
  LayBefore();
  ASSERT_EQ(RunWhole(dir, kFrames), 0);
  for (const char* name : kFiles) ASSERT_EQ(Slurp(dir / name).value_or(""), after[name]) << name << " is not repeatable";

  const char* budgetText = std::getenv("SHOPFLOOR_KILL_SECONDS");
  const double budget = budgetText ? std::max(1.0, std::atof(budgetText)) : 4.0;
  std::mt19937 random(12345);
  // Kills aim at the moment of the quit's saves: the aim moves later after a kill that
  // left only old texts and earlier after one that found new texts, so a loaded machine,
  // where a run takes longer than the whole run measured above, is followed too.
  double aim = 0.9 * wholeSeconds;
  std::uniform_real_distribution<double> spread(0.95, 1.05);
  int trials = 0, sawOld = 0, sawNew = 0, cutMidWrite = 0;
  const auto start = Clock::now();
  for (;;) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (elapsed > budget && sawOld >= 2 && sawNew >= 2) break;
    if (elapsed > 20 * budget || trials >= 2000) break;  // a stop even when one side never comes
    LayBefore();
    const pid_t pid = Start(dir, kFrames);
    std::this_thread::sleep_for(std::chrono::duration<double>(aim * spread(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ++trials;
    cutMidWrite += Temporaries(dir) > 0;
    bool isAnyNew = false;
    std::map<std::string, bool> isNew;
    for (const char* name : kFiles) {
      const std::optional<std::string> text = Slurp(dir / name);
      ASSERT_TRUE(text) << name << " is gone after kill " << trials;
      if (*text == before[name]) {
        ++sawOld;
      } else {
        ASSERT_EQ(*text, after[name]) << name << " holds neither its old nor its new text after kill " << trials;
        ++sawNew;
        isAnyNew = isNew[name] = true;
      }
    }
    // The map is written before the profile: a new profile beside the old map would keep
    // money spent on builds the map lost.
    ASSERT_FALSE(isNew["settings.json"] && !isNew["OneLoop.corlan"]) << "the profile went ahead of the map, kill " << trials;
    aim = std::clamp(aim * (isAnyNew ? 0.97 : 1.03), 0.2 * wholeSeconds, 5.0 * wholeSeconds);
  }
  std::printf("%d kills: %d files kept their old text, %d had their new one, %d kills cut a write\n", trials, sawOld,
              sawNew, cutMidWrite);
  EXPECT_GE(sawOld, 2);
  EXPECT_GE(sawNew, 2);

  // The next start sweeps what the kills left and reads and writes the files whole.
  LayBefore();
  ASSERT_EQ(RunWhole(dir, kFrames), 0);
  EXPECT_EQ(Temporaries(dir), 0);
  for (const char* name : kFiles) EXPECT_EQ(Slurp(dir / name).value_or(""), after[name]) << name;
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_NE(e.path().extension(), ".bad") << e.path() << ": a file was kept aside as unreadable";
}

}  // namespace
