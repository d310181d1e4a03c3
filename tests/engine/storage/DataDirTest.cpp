/*
 * Checks where the data directory lies, when it is created and which file names may be used in it.
 * Set or UseDefault makes the choice, and Path then answers with the directory, creates it if
 * needed and clears out temporary files of dead processes. The choice is shared by the whole
 * process, and the default also depends on environment variables, so the tests change those only
 * within a scope. WriteProblem and File report bad input through their results, as a text or an
 * empty optional.
 */
#include "engine/storage/DataDir.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <span>
#include <string>

#include "tests/support/TempDataDir.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

using DataDirTest = TempDataDirTest;

// Sets an environment variable for the length of a scope.
class ScopedEnv {
public:
  // The old value is copied because setenv may overwrite the text getenv points to. The name is
  // kept only as a pointer, so it must outlive the object. A null value unsets the variable, which
  // is not the same as setting it to "".
  ScopedEnv(const char* name, const char* value) : name(name) {
    if (const char* old = getenv(name)) previous = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  // A variable that was unset before is unset again rather than left empty.
  ~ScopedEnv() {
    if (previous) setenv(name, previous->c_str(), 1);
    else unsetenv(name);
  }

private:
  const char* name;
  std::optional<std::string> previous;
};

TEST_F(DataDirTest, PathIsTheChosenDirectoryCreatedWhenMissing) {
  const fs::path chosen = dir / "deep" / "er";
  DataDir::Set(chosen);
  EXPECT_EQ(DataDir::Path(), chosen);
  EXPECT_TRUE(fs::is_directory(chosen));
  EXPECT_EQ(DataDir::File("Map01.corlan"), chosen / "Map01.corlan");
}

TEST_F(DataDirTest, RelativeChoiceIsTakenFromTheCurrentDirectory) {
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  DataDir::Set("saves");
  // Going back before asking for the path shows that a relative choice is made absolute in Set,
  // not later in Path.
  fs::current_path(before);
  EXPECT_EQ(DataDir::Path(), dir / "saves");
  EXPECT_TRUE(fs::is_directory(dir / "saves"));
}

TEST_F(DataDirTest, DefaultFollowsXdgDataHomeElseHome) {
  const fs::path home = dir / "home";
  const fs::path xdg = dir / "xdg";
  ScopedEnv homeEnv("HOME", home.c_str());
  DataDir::UseDefault();
  struct Case {
    const char* xdgValue;
    fs::path expected;
  } cases[] = {
      {xdg.c_str(), xdg / "shopfloor"},
      {nullptr, home / ".local/share/shopfloor"},
      {"", home / ".local/share/shopfloor"},
      {"relative/data", home / ".local/share/shopfloor"},  // XDG paths must be absolute
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdgValue ? c.xdgValue : "(unset)");
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
    // Nothing but the variable changes between rounds, so Path has to work the default out anew on
    // each call.
    EXPECT_EQ(DataDir::Path(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
  // The loop's scoped value has been undone by now, so whatever the caller's environment held must
  // be hidden again.
  ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
  // A real choice comes first so that the empty one has something to undo.
  DataDir::Set(dir);
  DataDir::Set("");  // an empty choice is no choice
  EXPECT_EQ(DataDir::Path(), home / ".local/share/shopfloor");
}

// The id of a process that has ended.
pid_t GonePid() {
  const pid_t child = fork();
  // _exit skips the exit handlers and the buffered output that the child shares with the test
  // program.
  if (child == 0) _exit(0);
  // Until it is waited for, an ended child still holds its process id and would look alive.
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(DataDirTest, TheFirstUseRemovesTheTemporariesOfCutOffWritesOnly) {
  const std::string gone = std::to_string(GonePid());
  const std::string live = std::to_string(getpid());
  const fs::path data = dir / "data";
  fs::create_directory(data);
  // A temporary is named with a dot, the target's name, ".tmp-", the writer's process id, a dash
  // and a counter. Both of these match and name a dead process, so both must go.
  const std::string stale[] = {".settings.json.tmp-" + gone + "-0", ".Map01.corlan.tmp-" + gone + "-17"};
  const std::string kept[] = {
      ".settings.json.tmp-" + live + "-3",  // a write of a live process
      ".settings.json.tmp-1-0",             // pid 1 always runs
      "settings.json.tmp-" + gone + "-0",   // not our name: no leading dot
      ".settings.json.tmp-" + gone,         // not our name: no counter
      ".settings.json.tmp-x" + gone + "-0",
      "settings.json",
  };
  for (const auto& names : {std::span<const std::string>(stale), std::span<const std::string>(kept)})
    for (const std::string& name : names) std::ofstream(data / name) << "x";
  fs::create_directory(data / (".folder.tmp-" + gone + "-1"));  // only files go

  DataDir::Set(data);
  // The answer is not needed: asking for the path is the first use, and that sets off the
  // clearing.
  DataDir::Path();
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(data)) left.insert(e.path().filename().string());
  std::set<std::string> expected(std::begin(kept), std::end(kept));
  expected.insert(".folder.tmp-" + gone + "-1");
  // Comparing the whole set catches both a stale file left behind and a kept one removed.
  EXPECT_EQ(left, expected);
}

TEST_F(DataDirTest, WriteProblemSaysWhyNothingCouldBeSaved) {
  std::ofstream(dir / "file") << "x";
  // The last two use /proc because it refuses new entries even to root, where a directory without
  // write permission would not.
  const std::pair<fs::path, const char*> cases[] = {
      {dir / "file", "is not a directory"},
      {dir / "file" / "below", "cannot create"},
      {"/proc/shopfloor-test", "cannot create"},
      {"/proc", "files cannot be created in"},
  };
  for (const auto& [chosen, why] : cases) {
    SCOPED_TRACE(chosen.string());
    DataDir::Set(chosen);
    const std::string problem = DataDir::WriteProblem();
    EXPECT_NE(problem.find(why), std::string::npos) << problem;
    EXPECT_NE(problem.find(chosen.string()), std::string::npos) << problem;
  }
  DataDir::Set(dir / "fresh");
  EXPECT_EQ(DataDir::WriteProblem(), "");
  // Only the last choice could be created; the failed ones left nothing in the directory.
  EXPECT_EQ(Entries(), (std::set<std::string>{"file", "fresh"}));
  EXPECT_TRUE(fs::is_empty(dir / "fresh"));  // the probe is gone
}

TEST_F(DataDirTest, OnlyPlainFileNamesGiveAFile) {
  // The length is given because the text would otherwise end at the NUL and become "a", a plain
  // name.
  const std::string withNul("a\0b", 3);
  const std::string_view accepted[] = {"settings.json", "Map01.corlan", ".hidden", "a..b", "..x", "Café.txt"};
  for (std::string_view name : accepted) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(DataDir::IsPlainFileName(name));
    EXPECT_EQ(DataDir::File(name), dir / fs::path(std::string(name)));
  }
  // Dots are refused only when they are the whole name or a path step, so "a..b" passes above. The
  // backslash is refused although Linux allows it in a file name.
  const std::string_view refused[] = {"", ".", "..", "../settings.json", "a/b", "/etc/passwd",
                                      "a\\b", "Map01.corlan/", withNul};
  for (std::string_view name : refused) {
    SCOPED_TRACE(std::string(name));
    EXPECT_FALSE(DataDir::IsPlainFileName(name));
    EXPECT_EQ(DataDir::File(name), std::nullopt);
  }
  // Asking for names, good or bad, creates no file.
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace sf::test
