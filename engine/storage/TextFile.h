#pragma once
// Whole-file text access for the player's data: reads, atomic replacement, and keeping
// a file the game cannot use aside so that nothing the player had is lost.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace sf {

// Why a stored file was refused (besides the system's own reasons).
enum class TextFileError {
  NotARegularFile = 1,  // a directory, a FIFO, a device or a socket stands in its place
  TooLarge,             // more than TextFile::maxReadBytes
};
std::error_code make_error_code(TextFileError e);

struct TextFile {
  // ---- reading
  // The file's bytes as they are (no encoding change, a byte-order mark included).
  // None when the file is absent or cannot be read; `error` (when given) then says why
  // (std::errc::no_such_file_or_directory for an absent file). Only a regular file of at
  // most maxReadBytes is read: anything else is refused at once, without waiting on it.
  static std::optional<std::string> Read(const std::filesystem::path& file,
                                         std::error_code* error = nullptr);
  static constexpr std::uintmax_t maxReadBytes = 16u << 20;  // bytes; stored files are far smaller

  // ---- writing
  // Replaces the file with `text` as one step: a temporary file beside it is written,
  // synced to disk and renamed over the old one. On failure the temporary file is
  // removed, the old file is left exactly as it was, `error` says why and the answer
  // is false. The directory must exist.
  static bool Write(const std::filesystem::path& file, std::string_view text,
                    std::error_code* error = nullptr);
  // The same write off the calling thread, so that a save made while playing costs a
  // frame only the making of its text: queued writes run one at a time on a thread of
  // their own, in the order they were queued. With `after` (the number of an earlier
  // queued write) it is skipped when that write did not reach the disk. `done` runs on
  // the writing thread when it has run (false with the reason when it failed or was
  // skipped). Every other read or write here waits for the queued writes first, so it
  // sees them and lands after them; the queue is emptied at exit. The write's number.
  using WriteDone = std::function<void(bool isWritten, std::error_code error)>;
  static uint64_t WriteLater(const std::filesystem::path& file, std::string text, WriteDone done = {},
                             uint64_t after = 0);
  // Waits until every queued write has run.
  static void WaitForWrites();
  // The same as Write, but only ever creates the file: when the name is taken nothing
  // changes and the answer is false with std::errc::file_exists.
  static bool WriteNew(const std::filesystem::path& file, std::string_view text,
                       std::error_code* error = nullptr);

  // ---- keeping a bad file
  // Renames the file to "<name>.bad", or "<name>.1.bad", "<name>.2.bad", ... when that
  // is taken; an earlier kept file is never overwritten. The new path, or none (with
  // `error`) when the file could not be moved.
  static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                                        std::error_code* error = nullptr);

  // ---- leftovers of cut-off writes
  // Removes from dir the temporary files of writes whose process is no longer running
  // (a write cut off by a kill leaves one behind): regular files named
  // ".<name>.tmp-<pid>-<n>" as Write names them. Those of a live process stay. The
  // number of files removed.
  static int RemoveStaleTemporaries(const std::filesystem::path& dir);

  // ---- checking a directory
  // True when a file can be created in dir (a probe file is made and removed at once);
  // otherwise false with `error` saying why.
  static bool CanCreateFilesIn(const std::filesystem::path& dir, std::error_code* error = nullptr);

  // ---- test hook
  // Makes every following Write stop at this step as if the process had been cut off
  // there (Write: half of the text reaches the temporary file). None: writes run whole.
  // With wholeWritesFirst, that many writes still run whole first: the cut lands on the
  // next one, and every write after it fails too, as nothing runs after a kill.
  enum class WriteStep { Create, Write, Sync, Rename };
  static void FailWritesAt(std::optional<WriteStep> step, int wholeWritesFirst = 0);
};

}  // namespace sf

template <> struct std::is_error_code_enum<sf::TextFileError> : std::true_type {};
