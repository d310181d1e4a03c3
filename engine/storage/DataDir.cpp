/*
 * Works out which directory holds the saved data, creates it when it is asked for, and checks file
 * names before joining them to it. Set and UseDefault change only the remembered choice; Path()
 * does the disk work, and WriteProblem and File both go through it. The choice and the last swept
 * directory are shared under dirMutex, which is released before directories are created or swept.
 */
#include "engine/storage/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/TextFile.h"

namespace sf {
namespace fs = std::filesystem;

namespace {

std::mutex dirMutex;
std::optional<fs::path> chosenDir;  // set by DataDir::Set; none means the default
std::optional<fs::path> sweptDir;   // the directory whose stale temporaries are gone

// A non-empty, absolute value of an environment variable (XDG requires absolute paths;
// a relative one is ignored as if unset).
std::optional<fs::path> AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  fs::path p(value);
  if (!p.is_absolute()) return std::nullopt;
  return p;
}

fs::path HomeDir() {
  if (auto home = AbsoluteEnv("HOME")) return *home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr &&
                                             *pw->pw_dir == '/')
    return fs::path(pw->pw_dir);
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  return ec ? fs::path(".") : here;
}

fs::path DefaultDir() {
  if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / "shopfloor";
  return HomeDir() / ".local" / "share" / "shopfloor";
}

}  // namespace

void DataDir::Set(const fs::path& dir) {
  if (dir.empty()) return UseDefault();
  std::error_code ec;
  // Resolved now, so a later change of the working directory does not move the data. From /srv,
  // "a/../b" becomes /srv/b without a look at the disk.
  fs::path absolute = fs::absolute(dir, ec);
  std::lock_guard lock(dirMutex);
  chosenDir = (ec ? dir : absolute).lexically_normal();
}

void DataDir::UseDefault() {
  std::lock_guard lock(dirMutex);
  chosenDir.reset();
}

fs::path DataDir::Path() {
  fs::path dir;
  {
    std::lock_guard lock(dirMutex);
    dir = chosenDir ? *chosenDir : DefaultDir();
  }
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec) Log::Warning("cannot create the data directory {}: {}", dir.string(), ec.message());
  }
  bool isNew = false;
  {
    std::lock_guard lock(dirMutex);
    // One directory is remembered, so going from A to B and back to A sweeps A again. It is marked
    // under the lock, so of two threads arriving together one does the sweep.
    if (sweptDir != dir) {
      sweptDir = dir;
      isNew = true;
    }
  }
  if (isNew && fs::is_directory(dir, ec)) TextFile::RemoveStaleTemporaries(dir);
  return dir;
}

std::string DataDir::WriteProblem() {
  const fs::path dir = Path();
  std::error_code ec;
  const fs::file_status status = fs::status(dir, ec);
  if (fs::exists(status) && !fs::is_directory(status)) return dir.string() + " is not a directory";
  if (!fs::is_directory(status)) {
    // Path() logs its creation error but does not return it, so the attempt is repeated to learn
    // the reason.
    fs::create_directories(dir, ec);
    return "cannot create " + dir.string() + (ec ? ": " + ec.message() : std::string());
  }
  if (!TextFile::CanCreateFilesIn(dir, &ec))
    return "files cannot be created in " + dir.string() + " (" + ec.message() + ")";
  return {};
}

bool DataDir::IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

std::optional<fs::path> DataDir::File(std::string_view name) {
  // Checked before Path() is called, so a refused name does not create the directory.
  if (!IsPlainFileName(name)) {
    Log::Warning("refused data file name \"{}\": not a plain file name", name);
    return std::nullopt;
  }
  return Path() / fs::path(std::string(name));
}

}  // namespace sf
