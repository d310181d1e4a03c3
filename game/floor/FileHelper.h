#pragma once
// FileHelper: the map save files in the persistent data directory. Writes are atomic
// (a temporary file renamed over the old one), so a cut-off write never leaves half a
// file; a file the game cannot use is kept aside as "<name>.bad".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace sf {

class FileHelper {
public:
  // The file of this plain name in the data directory (empty for a name that is not plain).
  static std::filesystem::path GetPath(std::string_view fileName);
  // Replaces the file with the text. False, with the reason in error, when it could not
  // be written; the old file is then left as it was.
  static bool WriteTextToFile(std::string_view fileName, std::string_view newData, std::string* error = nullptr);
  // The file's text, or none (missing or unreadable; the reason goes to the log and, when
  // given, to error: std::errc::no_such_file_or_directory for a missing file).
  static std::optional<std::string> LoadTextFromFile(std::string_view fileName, std::error_code* error = nullptr);
  // Moves the file aside under "<name>.bad" (or the next free ".N.bad"); its new path.
  static std::optional<std::filesystem::path> KeepAside(std::string_view fileName);
};

}  // namespace sf
