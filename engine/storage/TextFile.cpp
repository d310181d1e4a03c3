#include "engine/storage/TextFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "engine/core/Log.h"

namespace sf {
namespace fs = std::filesystem;

namespace {

// The step at which writes are told to fail; -1 when none.
std::atomic<int> failStep{-1};
std::atomic<unsigned> tempCounter{0};

bool FailsAt(TextFile::WriteStep step) { return failStep.load() == static_cast<int>(step); }

std::error_code LastErrno() { return std::error_code(errno, std::generic_category()); }

void Report(std::error_code* out, std::error_code ec) {
  if (out != nullptr) *out = ec;
}

// An open descriptor that closes itself.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  // Closes now, reporting a close error (a write error can surface only here).
  bool Close() {
    if (fd < 0) return true;
    int f = fd;
    fd = -1;
    return ::close(f) == 0;
  }
};

bool WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Syncs the directory so that a rename in it survives a power cut.
void SyncDirectory(const fs::path& dir) {
  Fd d(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.fd < 0 || ::fsync(d.fd) != 0)
    Log::Warning("could not sync directory {}: {}", dir.string(), LastErrno().message());
}

// Renames without replacing an existing target: false with EEXIST when it is taken.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without no-replace renames: a hard link fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  if (::unlink(from.c_str()) != 0) {
    int saved = errno;
    ::unlink(to.c_str());
    errno = saved;
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> TextFile::Read(const fs::path& file, std::error_code* error) {
  Fd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.fd < 0) {
    Report(error, LastErrno());
    return std::nullopt;
  }
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(in.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Report(error, LastErrno());
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  Report(error, {});
  return text;
}

bool TextFile::Write(const fs::path& file, std::string_view text, std::error_code* error) {
  const fs::path dir = file.parent_path();
  std::string tempName = ".";  // built step by step: g++ 12 misreads the one-liner (-Wrestrict)
  tempName += file.filename().string();
  tempName += ".tmp-";
  tempName += std::to_string(::getpid());
  tempName += '-';
  tempName += std::to_string(tempCounter.fetch_add(1));
  const fs::path temp = dir / tempName;

  Fd out(-1);
  std::error_code createError;
  if (FailsAt(WriteStep::Create))
    createError = std::make_error_code(std::errc::io_error);
  else if ((out.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)) < 0)
    createError = LastErrno();
  if (createError) {
    Log::Warning("cannot write {}: {}", file.string(), createError.message());
    Report(error, createError);
    return false;
  }

  // From here on every failure removes the temporary file.
  auto fail = [&](std::error_code ec) {
    Log::Warning("cannot write {}: {}; the old file is kept", file.string(), ec.message());
    out.Close();
    ::unlink(temp.c_str());
    Report(error, ec);
    return false;
  };

  if (FailsAt(WriteStep::Write)) {
    WriteAll(out.fd, text.substr(0, text.size() / 2));
    return fail(std::make_error_code(std::errc::io_error));
  }
  if (!WriteAll(out.fd, text)) return fail(LastErrno());
  if (FailsAt(WriteStep::Sync)) return fail(std::make_error_code(std::errc::io_error));
  if (::fsync(out.fd) != 0) return fail(LastErrno());
  if (!out.Close()) return fail(LastErrno());
  if (FailsAt(WriteStep::Rename)) return fail(std::make_error_code(std::errc::io_error));
  if (::rename(temp.c_str(), file.c_str()) != 0) return fail(LastErrno());

  SyncDirectory(dir);
  Report(error, {});
  return true;
}

std::optional<fs::path> TextFile::KeepAside(const fs::path& file, std::error_code* error) {
  const std::string base = file.string();
  constexpr int maxTries = 1000;
  for (int n = 0; n < maxTries; ++n) {
    fs::path aside = n == 0 ? fs::path(base + ".bad") : fs::path(base + "." + std::to_string(n) + ".bad");
    if (RenameNoReplace(file, aside)) {
      SyncDirectory(file.parent_path());
      Report(error, {});
      return aside;
    }
    if (errno != EEXIST) break;
  }
  std::error_code ec = errno == EEXIST ? std::make_error_code(std::errc::file_exists) : LastErrno();
  Log::Warning("cannot keep {} aside: {}", base, ec.message());
  Report(error, ec);
  return std::nullopt;
}

void TextFile::FailWritesAt(std::optional<WriteStep> step) {
  failStep.store(step ? static_cast<int>(*step) : -1);
}

}  // namespace sf
