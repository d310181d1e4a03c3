#pragma once
// Whole-file text access for the player's data: reads, atomic replacement, and keeping
// a file the game cannot use aside so that nothing the player had is lost.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace sf {

struct TextFile {
  // ---- reading
  // The file's bytes as they are (no encoding change, a byte-order mark included).
  // None when the file is absent or cannot be read; `error` (when given) then says why
  // (std::errc::no_such_file_or_directory for an absent file).
  static std::optional<std::string> Read(const std::filesystem::path& file,
                                         std::error_code* error = nullptr);

  // ---- writing
  // Replaces the file with `text` as one step: a temporary file beside it is written,
  // synced to disk and renamed over the old one. On failure the temporary file is
  // removed, the old file is left exactly as it was, `error` says why and the answer
  // is false. The directory must exist.
  static bool Write(const std::filesystem::path& file, std::string_view text,
                    std::error_code* error = nullptr);

  // ---- keeping a bad file
  // Renames the file to "<name>.bad", or "<name>.1.bad", "<name>.2.bad", ... when that
  // is taken; an earlier kept file is never overwritten. The new path, or none (with
  // `error`) when the file could not be moved.
  static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                                        std::error_code* error = nullptr);

  // ---- test hook
  // Makes every following Write stop at this step as if the process had been cut off
  // there (Write: half of the text reaches the temporary file). None: writes run whole.
  enum class WriteStep { Create, Write, Sync, Rename };
  static void FailWritesAt(std::optional<WriteStep> step);
};

}  // namespace sf
