// What a lock is, whatever the system: the systems' own opening, locking
// and closing are in file_lock_posix.cpp and file_lock_windows.cpp.
#include "platform/services/file_lock.h"

#include <utility>

namespace platform {

FileLock::~FileLock() { Release(); }

// The source is left at -1, so its destructor does not close the descriptor that moved here.
FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void FileLock::Adopt(int fd) {
  Release();
  fd_ = fd;
}

}  // namespace platform
