#pragma once
// The persistent data directory: where the settings store and the game's save files
// live. $XDG_DATA_HOME/shopfloor, else ~/.local/share/shopfloor, unless the program was
// told another one (--data-dir).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sf {

struct DataDir {
  // ---- where it is
  // Uses this directory from now on (a relative path is taken from the current one;
  // an empty one means the default place).
  static void Set(const std::filesystem::path& dir);
  // Goes back to the default place ($XDG_DATA_HOME or ~/.local/share).
  static void UseDefault();
  // The directory, created (with its parents) when missing. When it cannot be created
  // the path is still returned; the writes into it then report failure. The first time
  // a directory is used, the temporary files that cut-off writes of earlier runs left
  // in it are removed (TextFile::RemoveStaleTemporaries).
  static std::filesystem::path Path();
  // Why the game could not save into the directory (it is a file, it cannot be created,
  // nothing can be written into it), or empty when it can.
  static std::string WriteProblem();

  // ---- files inside it
  // The file of this name inside the directory; none unless the name is plain (see
  // IsPlainFileName), so outside input cannot name a file anywhere else.
  static std::optional<std::filesystem::path> File(std::string_view name);
  // True for a single non-empty file name: no '/' or '\', not "." or "..", no NUL.
  static bool IsPlainFileName(std::string_view name);
};

}  // namespace sf
