/*
 * Replaces files by way of a temporary one in the target's folder, and opens and reads regular
 * files for the shared reading loops. WriteFileAtomic keeps a fixed order: find the target, check
 * what stands there, fill, flush and lock the temporary file, rename it, then hand its descriptor
 * to the lock and flush the folder. When a step up to the rename fails, the temporary file is
 * removed and the target stays as it was. Reasons come from errno, so they are fetched before a
 * later call can change it.
 */
#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/services/atomic_file_system.h"
#include "platform/services/file_lock.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Ends the walk in ResolveLinks when links point at each other in a circle.
constexpr int kMostLinksFollowed = 40;

void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

using files::SystemReason;

// Unique within the process and across processes, so two writers of the
// same folder never share a temporary file; its length does not depend on
// the target's name.
fs::path TemporaryPathIn(const fs::path& folder) {
  static std::atomic<unsigned> counter{0};
  return files::TemporaryPathIn(folder, counter.fetch_add(1));
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than it was given, so the next round goes on from where this one
    // stopped.
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename is only durable once the folder entry itself is on the disk.
void SyncFolder(const fs::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder. Failures are
  // passed over: the new file is already in place by now.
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
  // AT_EACCESS asks for the effective user, the one that opening and writing go by; without it the
  // real user would be checked.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    SetError(error, "cannot replace " + target.string() + ": " + SystemReason());
    return {false, std::nullopt};
  }
  // The mask drops the file type and keeps the permission bits with set-user-ID, set-group-ID and
  // sticky.
  return {true, info.st_mode & 07777};
}

}  // namespace

bool MoveWithoutReplacing(const fs::path& from, const fs::path& to, std::error_code& ec) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL and ENOSYS mean that the file system or the kernel does not know the no-replace rename,
  // and only they lead to the check and plain rename below. Other errors are the answer itself,
  // such as EEXIST for a taken name.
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
    // A relative link counts from the folder the link is in: "/a/b" pointing to "../c" gives
    // "/a/../c".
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
  // O_EXCL makes this fail if the name is already there, so a file or link standing at it is never
  // written to. The umask trims 0666 for a file that replaces nothing.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetError(error, "cannot create a file in " + target.parent_path().string() + ": " + SystemReason());
    return false;
  }
  // The chain stops at the first step that fails. The old mode is set before the bytes go in, so a
  // private file's new content is never readable under wider permissions; fchmod is not trimmed by
  // the umask.
  bool written = (!replaced.mode || ::fchmod(fd, *replaced.mode) == 0) && WriteAll(fd, bytes) && (!options.durable || ::fsync(fd) == 0) &&
                 (!options.lock || FileLock::TryLock(fd));
  std::string reason = written ? "" : SystemReason();
  // Without a lock the file is closed before the rename, so an error that only close reports still
  // keeps it from taking the target's place.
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
    // `moved` is set only by MoveWithoutReplacing; a plain rename leaves its reason in errno,
    // which the close and remove below could overwrite.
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

namespace files {

std::string SystemReason() { return std::strerror(errno); }

OpenedForReading::~OpenedForReading() {
  if (fd >= 0) ::close(fd);
}

bool OpenForReading(const fs::path& path, OpenedForReading& file, std::string* error) {
  // With O_NONBLOCK a FIFO without a writer opens at once and is then refused by its type. The
  // type is read from the descriptor, so it is that of the very file the reads will use.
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

long ReadSome(int fd, std::uint8_t* into, std::size_t most) {
  for (;;) {
    const ssize_t n = ::read(fd, into, most);
    if (n >= 0 || errno != EINTR) return static_cast<long>(n);
  }
}

int CurrentProcessId() { return static_cast<int>(::getpid()); }

// Signal 0 only asks whether the process exists. EPERM means it does, under another user, so ESRCH
// alone counts as gone.
bool ProcessIsGone(int pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace files

}  // namespace platform
