/*
 * Holds an flock lock through a descriptor that the object keeps open; closing it lets the lock
 * go.
 */
#include "platform/services/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

FileLock::Outcome FileLock::Acquire(const std::filesystem::path& path, std::string* error) {
  Release();
  // O_NONBLOCK keeps the open from waiting on a FIFO, and O_CLOEXEC keeps the descriptor out of
  // programs started by exec.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Outcome::NoFile;
    if (error) *error = std::strerror(errno);
    return Outcome::Failed;
  }
  if (!TryLock(fd)) {
    // errno is read before close, which may change it.
    bool elsewhere = errno == EWOULDBLOCK;
    if (error) *error = std::strerror(errno);
    ::close(fd);
    return elsewhere ? Outcome::HeldElsewhere : Outcome::Failed;
  }
  fd_ = fd;
  return Outcome::Locked;
}

bool FileLock::TryLock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

void FileLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
