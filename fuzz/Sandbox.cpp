/*
 * Gives a fuzzing process its own data and asset folders under the system's temporary directory,
 * and points DataDir and Resources at them. Each folder is made on the first call that needs it
 * and kept in a function-local static, so later calls return the same path. WriteAsset and
 * ClearDataDirectory go through those accessors, so they need no set-up call before them.
 */
#include "fuzz/Sandbox.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/storage/DataDir.h"

namespace sf::fuzz {
namespace fs = std::filesystem;

namespace {

fs::path MakeScratch(const char* what) {
  std::string pattern = (fs::temp_directory_path() / ("shopfloor-fuzz-" + std::string(what) + "-XXXXXX")).string();
  // mkdtemp overwrites the XXXXXX in the string's own buffer, so pattern holds the real path from
  // here on.
  if (!mkdtemp(pattern.data())) {
    std::perror("shopfloor fuzz: no scratch directory");
    std::abort();
  }
  return pattern;
}

// Scratch folders go when the process ends normally (a crash leaves them for a look).
fs::path MakeScratchRemovedAtExit(const char* what) {
  struct Cleanup {
    std::vector<fs::path> paths;
    ~Cleanup() {
      std::error_code ec;
      for (const fs::path& p : paths) fs::remove_all(p, ec);
    }
  };
  // One static list for both folders: its destructor runs at normal exit, and the error_code there
  // keeps remove_all from throwing.
  static Cleanup cleanup;
  cleanup.paths.push_back(MakeScratch(what));
  return cleanup.paths.back();
}

}  // namespace

const fs::path& DataDirectory() {
  static const fs::path dir = MakeScratchRemovedAtExit("data");
  static const bool isSet = (DataDir::Set(dir), true);
  (void)isSet;
  return dir;
}

const fs::path& AssetRoot() {
  static const fs::path root = [] {
    const fs::path made = MakeScratchRemovedAtExit("assets");
    const fs::path game = SHOPFLOOR_ASSET_DIR;
    for (const auto& entry : fs::directory_iterator(game)) {
      const fs::path name = entry.path().filename();
      if (name == "scenes" || name == "templates") {
        // A real folder, so a new file written into it lands in the scratch copy and not in the
        // game's assets.
        fs::create_directory(made / name);
        for (const auto& child : fs::directory_iterator(entry.path()))
          fs::create_symlink(child.path(), made / name / child.path().filename());
      } else {
        fs::create_symlink(entry.path(), made / name);
      }
    }
    return made;
  }();
  static const bool isSet = (Resources::SetRoot(root), true);
  (void)isSet;
  return root;
}

void WriteAsset(std::string_view relative, const uint8_t* data, size_t size) {
  const fs::path file = AssetRoot() / std::string(relative);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ClearDataDirectory() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(DataDirectory(), ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace sf::fuzz
