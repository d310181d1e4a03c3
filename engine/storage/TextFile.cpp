#include "engine/storage/TextFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "engine/core/Log.h"

namespace sf {
namespace fs = std::filesystem;

namespace {

// The step at which writes are told to fail; -1 when none.
std::atomic<int> failStep{-1};
std::atomic<int> wholeWritesLeft{0};  // writes that still run whole before failStep applies
std::atomic<unsigned> tempCounter{0};

class TextFileCategory : public std::error_category {
public:
  const char* name() const noexcept override { return "stored file"; }
  std::string message(int value) const override {
    switch (static_cast<TextFileError>(value)) {
      case TextFileError::NotARegularFile: return "it is not a regular file";
      case TextFileError::TooLarge: return "it is larger than the " + std::to_string(TextFile::maxReadBytes >> 20) +
                                           " MiB a stored file may hold";
    }
    return "unknown problem";
  }
};

// The step at which this write is cut off (-1: it runs whole); called once per write.
int CutStepOfThisWrite() {
  const int step = failStep.load();
  if (step < 0) return -1;
  for (int left = wholeWritesLeft.load(); left > 0;)
    if (wholeWritesLeft.compare_exchange_weak(left, left - 1)) return -1;
  return step;
}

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

bool WriteWholeText(int fd, std::string_view text) {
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

// The name Write gives its temporary file for `file`: ".<name>.tmp-<pid>-<n>".
fs::path TemporaryFor(const fs::path& file) {
  std::string tempName = ".";  // built step by step: g++ 12 misreads the one-liner (-Wrestrict)
  tempName += file.filename().string();
  tempName += ".tmp-";
  tempName += std::to_string(::getpid());
  tempName += '-';
  tempName += std::to_string(tempCounter.fetch_add(1));
  return file.parent_path() / tempName;
}

// The process id in a temporary file's name, or none when the name is not one of ours.
std::optional<pid_t> WriterOf(std::string_view name) {
  const size_t mark = name.rfind(".tmp-");
  if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2) return std::nullopt;
  const std::string_view tail = name.substr(mark + 5);  // "<pid>-<n>"
  const size_t dash = tail.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  auto isNumber = [](std::string_view digits) {
    if (digits.empty()) return false;
    for (char c : digits)
      if (c < '0' || c > '9') return false;
    return true;
  };
  const std::string_view pid = tail.substr(0, dash);
  if (!isNumber(pid) || !isNumber(tail.substr(dash + 1))) return std::nullopt;
  pid_t value = 0;
  const auto [end, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
  if (ec != std::errc() || end != pid.data() + pid.size() || value <= 0) return std::nullopt;
  return value;
}

bool IsRunning(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

// Write and WriteNew: the temporary file, then a rename that replaces or only creates.
bool WriteFile(const fs::path& file, std::string_view text, std::error_code* error, bool replace) {
  const fs::path temp = TemporaryFor(file);
  const int cutStep = CutStepOfThisWrite();
  const auto FailsAt = [cutStep](TextFile::WriteStep step) { return cutStep == static_cast<int>(step); };

  Fd out(-1);
  std::error_code createError;
  if (FailsAt(TextFile::WriteStep::Create))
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
    if (ec != std::errc::file_exists)
      Log::Warning("cannot write {}: {}; the old file is kept", file.string(), ec.message());
    out.Close();
    ::unlink(temp.c_str());
    Report(error, ec);
    return false;
  };

  if (FailsAt(TextFile::WriteStep::Write)) {
    WriteWholeText(out.fd, text.substr(0, text.size() / 2));
    return fail(std::make_error_code(std::errc::io_error));
  }
  if (!WriteWholeText(out.fd, text)) return fail(LastErrno());
  if (FailsAt(TextFile::WriteStep::Sync)) return fail(std::make_error_code(std::errc::io_error));
  if (::fsync(out.fd) != 0) return fail(LastErrno());
  if (!out.Close()) return fail(LastErrno());
  if (FailsAt(TextFile::WriteStep::Rename)) return fail(std::make_error_code(std::errc::io_error));
  if (replace ? ::rename(temp.c_str(), file.c_str()) != 0 : !RenameNoReplace(temp, file)) return fail(LastErrno());

  SyncDirectory(file.parent_path());
  Report(error, {});
  return true;
}

// The writes queued by WriteLater: one thread of their own runs them one after another,
// in the order they were queued. It starts with the first write and stops at exit,
// after the writes still queued.
class WriteQueue {
public:
  struct Job {
    uint64_t number = 0;
    uint64_t after = 0;
    fs::path file;
    std::string text;
    TextFile::WriteDone done;
  };

  static WriteQueue& Get() {
    static WriteQueue queue;
    return queue;
  }
  static bool IsWriterThread() { return isWriter; }

  uint64_t Add(Job job) {
    std::unique_lock lock(mutex);
    job.number = ++lastNumber;
    const uint64_t number = job.number;
    jobs.push_back(std::move(job));
    if (!writer.joinable()) writer = std::thread([this] { Run(); });
    wake.notify_all();
    return number;
  }
  void Wait() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return jobs.empty() && !isBusy; });
  }
  ~WriteQueue() {
    {
      std::unique_lock lock(mutex);
      isStopping = true;
      wake.notify_all();
    }
    if (writer.joinable()) writer.join();
  }

private:
  static inline thread_local bool isWriter = false;
  std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<Job> jobs;
  std::unordered_set<uint64_t> failed;  // the writes that did not reach the disk
  uint64_t lastNumber = 0;
  bool isBusy = false, isStopping = false;
  std::thread writer;

  void Run() {
    isWriter = true;
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return !jobs.empty() || isStopping; });
      if (jobs.empty()) return;
      Job job = std::move(jobs.front());
      jobs.pop_front();
      isBusy = true;
      const bool isSkipped = job.after != 0 && failed.count(job.after) != 0;
      lock.unlock();
      std::error_code ec = std::make_error_code(std::errc::operation_canceled);
      const bool isWritten = !isSkipped && WriteFile(job.file, job.text, &ec, /*replace=*/true);
      if (job.done) job.done(isWritten, ec);
      lock.lock();
      if (!isWritten) failed.insert(job.number);
      isBusy = false;
      if (jobs.empty()) idle.notify_all();
    }
  }
};

// Whatever reads or writes a stored file at once waits for the queued writes first, so
// that it sees them and lands after them.
void WaitForQueuedWrites() {
  if (!WriteQueue::IsWriterThread()) WriteQueue::Get().Wait();
}

}  // namespace

std::error_code make_error_code(TextFileError e) {
  static const TextFileCategory category;
  return {static_cast<int>(e), category};
}

std::optional<std::string> TextFile::Read(const fs::path& file, std::error_code* error) {
  WaitForQueuedWrites();
  // Not blocking: a FIFO in the file's place must not stop the game in open().
  Fd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (in.fd < 0) {
    Report(error, LastErrno());
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) {
    Report(error, LastErrno());
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    Report(error, TextFileError::NotARegularFile);
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxReadBytes) {
    Report(error, TextFileError::TooLarge);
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
    if (text.size() + static_cast<size_t>(n) > maxReadBytes) {  // it grew while being read
      Report(error, TextFileError::TooLarge);
      return std::nullopt;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  Report(error, {});
  return text;
}

bool TextFile::Write(const fs::path& file, std::string_view text, std::error_code* error) {
  WaitForQueuedWrites();
  return WriteFile(file, text, error, /*replace=*/true);
}

uint64_t TextFile::WriteLater(const fs::path& file, std::string text, WriteDone done, uint64_t after) {
  return WriteQueue::Get().Add({0, after, file, std::move(text), std::move(done)});
}

void TextFile::WaitForWrites() { WaitForQueuedWrites(); }

bool TextFile::WriteNew(const fs::path& file, std::string_view text, std::error_code* error) {
  WaitForQueuedWrites();
  return WriteFile(file, text, error, /*replace=*/false);
}

std::optional<fs::path> TextFile::KeepAside(const fs::path& file, std::error_code* error) {
  WaitForQueuedWrites();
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

int TextFile::RemoveStaleTemporaries(const fs::path& dir) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::optional<pid_t> writer = WriterOf(name);
    if (!writer || IsRunning(*writer)) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    if (::unlink(it->path().c_str()) == 0) {
      ++removed;
      Log::Info("removed {}, left by a write that was cut off", it->path().string());
    }
  }
  return removed;
}

bool TextFile::CanCreateFilesIn(const fs::path& dir, std::error_code* error) {
  // The probe is named like a temporary file, so one left by a kill is swept later.
  const fs::path probe = TemporaryFor(dir / "write-check");
  Fd fd(::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (fd.fd < 0) {
    Report(error, LastErrno());
    return false;
  }
  fd.Close();
  ::unlink(probe.c_str());
  Report(error, {});
  return true;
}

void TextFile::FailWritesAt(std::optional<WriteStep> step, int wholeWritesFirst) {
  wholeWritesLeft.store(wholeWritesFirst > 0 ? wholeWritesFirst : 0);
  failStep.store(step ? static_cast<int>(*step) : -1);
}

}  // namespace sf
