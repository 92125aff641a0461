#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "platform/services/file_lock.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".qt-save-";
constexpr std::string_view kTemporarySuffix = ".tmp";
// Earlier writes named their temporary file after the target: ".NAME.tmp-PID-N".
constexpr std::string_view kEarlierTemporaryMark = ".tmp-";
constexpr int kMostLinksFollowed = 40;

void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

std::string SystemReason() { return std::strerror(errno); }

// Unique within the process and across processes, so two writers of the
// same folder never share a temporary file; its length does not depend on
// the target's name.
fs::path TemporaryPathIn(const fs::path& folder) {
  static std::atomic<unsigned> counter{0};
  std::string name = std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1)) + std::string(kTemporarySuffix);
  return folder / name;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename is only durable once the folder entry itself is on the disk.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// What the file being replaced asks of its successor: nothing when there is
// none (or it is a link being replaced), else its permission bits. Refuses a
// folder and a file the user may not write.
struct Replaced {
  bool ok = true;
  std::optional<mode_t> mode;
};

Replaced CheckReplaced(const fs::path& target, std::string* error) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) {
    SetError(error, "cannot replace " + target.string() + ": it is a folder");
    return {false, std::nullopt};
  }
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    SetError(error, "cannot replace " + target.string() + ": " + SystemReason());
    return {false, std::nullopt};
  }
  return {true, info.st_mode & 07777};
}

bool ParseNumber(std::string_view text, long& out) {
  if (text.empty()) return false;
  auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), out);
  return status == std::errc() && end == text.data() + text.size() && out > 0;
}

// "PID-N" as the temporary names carry it.
std::optional<pid_t> OwnerOf(std::string_view pidAndCounter) {
  auto dash = pidAndCounter.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  long pid = 0, counter = 0;
  if (!ParseNumber(pidAndCounter.substr(0, dash), pid)) return std::nullopt;
  if (pidAndCounter.substr(dash + 1) != "0" && !ParseNumber(pidAndCounter.substr(dash + 1), counter))
    return std::nullopt;
  return static_cast<pid_t>(pid);
}

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

bool MoveWithoutReplacing(const fs::path& from, const fs::path& to, std::error_code& ec) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    ec = std::error_code(errno, std::generic_category());
    return false;
  }
  if (fs::exists(fs::symlink_status(to, ec))) {
    ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  fs::rename(from, to, ec);
  return !ec;
}

fs::path ResolveLinks(const fs::path& path) {
  fs::path current = path;
  std::error_code ec;
  for (int i = 0; i < kMostLinksFollowed && fs::is_symlink(fs::symlink_status(current, ec)); ++i) {
    fs::path target = fs::read_symlink(current, ec);
    if (ec) break;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return current;
}

bool WriteFileAtomic(const fs::path& path, std::span<const std::uint8_t> bytes, std::string* error,
                     const WriteOptions& options) {
  const fs::path target = options.links == LinkPolicy::WriteThrough ? ResolveLinks(path) : path;
  Replaced replaced = CheckReplaced(target, error);
  if (!replaced.ok) return false;
  const fs::path temporary = TemporaryPathIn(target.parent_path());
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetError(error, "cannot create a file in " + target.parent_path().string() + ": " + SystemReason());
    return false;
  }
  bool written = (!replaced.mode || ::fchmod(fd, *replaced.mode) == 0) && WriteAll(fd, bytes) && (!options.durable || ::fsync(fd) == 0) &&
                 (!options.lock || ::flock(fd, LOCK_EX | LOCK_NB) == 0);
  std::string reason = written ? "" : SystemReason();
  if (!options.lock || !written) {
    if (::close(fd) != 0 && written) {
      written = false;
      reason = SystemReason();
    }
    fd = -1;
  }
  if (!written) {
    if (fd >= 0) ::close(fd);
    std::error_code ec;
    fs::remove(temporary, ec);
    SetError(error, "cannot write " + target.string() + ": " + reason);
    return false;
  }
  std::error_code moved;
  if (options.replace ? ::rename(temporary.c_str(), target.c_str()) != 0
                      : !MoveWithoutReplacing(temporary, target, moved)) {
    reason = moved ? moved.message() : SystemReason();
    if (fd >= 0) ::close(fd);
    std::error_code ec;
    fs::remove(temporary, ec);
    SetError(error, "cannot replace " + target.string() + ": " + reason);
    return false;
  }
  if (options.lock) options.lock->Adopt(fd);
  if (options.durable) SyncFolder(target.parent_path());
  return true;
}

bool WriteTextFileAtomic(const fs::path& path, std::string_view text, std::string* error,
                         const WriteOptions& options) {
  return WriteFileAtomic(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error, options);
}

namespace {

// A regular file opened for reading, without blocking; closed with the object.
struct OpenedForReading {
  int fd = -1;
  std::uintmax_t size = 0;
  ~OpenedForReading() {
    if (fd >= 0) ::close(fd);
  }
};

bool OpenForReading(const fs::path& path, OpenedForReading& file, std::string* error) {
  file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file.fd < 0) {
    SetError(error, "cannot open " + path.string() + ": " + SystemReason());
    return false;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) {
    SetError(error, "cannot read " + path.string() + ": " + SystemReason());
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    SetError(error, path.string() + " is a folder");
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    SetError(error, path.string() + " is not a regular file");
    return false;
  }
  file.size = static_cast<std::uintmax_t>(info.st_size);
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileStart(const fs::path& path, std::size_t most, std::string* error) {
  OpenedForReading file;
  if (!OpenForReading(path, file, error)) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(file.size, most)));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetError(error, "cannot read " + path.string() + ": " + SystemReason());
      return std::nullopt;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& path, std::string* error, std::uintmax_t limit) {
  OpenedForReading file;
  if (!OpenForReading(path, file, error)) return std::nullopt;
  const int fd = file.fd;
  auto tooLarge = [&] {
    SetError(error, path.string() + " is larger than " + std::to_string(limit >> 10) + " KB, too large for its kind");
    return std::nullopt;
  };
  if (file.size > limit) return tooLarge();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size));
  std::size_t done = 0;
  for (;;) {
    // Once the measured size is read, reading on goes into a block of its
    // own: only a file that grew meanwhile takes more room, so a file read
    // whole is never copied to a larger buffer only to find its end.
    std::uint8_t more[1 << 12];
    const bool full = done == bytes.size();
    const ssize_t n = full ? ::read(fd, more, sizeof more) : ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "cannot read " + path.string() + ": " + SystemReason());
      return std::nullopt;
    }
    if (n == 0) break;
    if (full) bytes.insert(bytes.end(), more, more + n);
    done += static_cast<std::size_t>(n);
    if (done > limit) return tooLarge();
  }
  bytes.resize(done);
  return bytes;
}

std::optional<std::string> ReadTextFile(const fs::path& path, std::string* error, std::uintmax_t limit) {
  auto bytes = ReadFile(path, error, limit);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<pid_t> TemporaryFileOwner(std::string_view name) {
  if (name.starts_with(kTemporaryPrefix) && name.ends_with(kTemporarySuffix)) {
    name.remove_prefix(kTemporaryPrefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    return OwnerOf(name);
  }
  auto mark = name.rfind(kEarlierTemporaryMark);
  if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2) return std::nullopt;
  return OwnerOf(name.substr(mark + kEarlierTemporaryMark.size()));
}

int RemoveStaleTemporaryFiles(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    auto owner = TemporaryFileOwner(entry.path().filename().string());
    if (!owner || !fs::is_regular_file(entry.symlink_status(ec))) continue;
    if (*owner == ::getpid() || !ProcessIsGone(*owner)) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

}  // namespace platform
