#include "platform/services/file_lock.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <system_error>

namespace platform {
namespace {

// Windows locks are mandatory: a locked byte cannot be read through another
// handle. The lock therefore covers one byte far past any end of file, so
// the world stays readable (its thumbnail, a copy) while two runs of the
// app still exclude each other.
constexpr DWORD kLockedByteHigh = 0x7FFFFFFF;
constexpr DWORD kLockedByteLow = 0xFFFFFFFE;

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

}  // namespace

FileLock::Outcome FileLock::Acquire(const std::filesystem::path& path, std::string* error) {
  Release();
  // Others may go on reading, writing and renaming over the file, as the
  // app's own saves do.
  HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = ::GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return Outcome::NoFile;
    if (error) *error = std::system_category().message(static_cast<int>(code));
    return Outcome::Failed;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY);
  if (fd < 0) {
    ::CloseHandle(handle);
    if (error) *error = "too many open files";
    return Outcome::Failed;
  }
  if (!TryLock(fd)) {
    const DWORD code = ::GetLastError();
    if (error) *error = std::system_category().message(static_cast<int>(code));
    ::_close(fd);
    return code == ERROR_LOCK_VIOLATION ? Outcome::HeldElsewhere : Outcome::Failed;
  }
  fd_ = fd;
  return Outcome::Locked;
}

bool FileLock::TryLock(int fd) {
  OVERLAPPED at{};
  at.Offset = kLockedByteLow;
  at.OffsetHigh = kLockedByteHigh;
  return ::LockFileEx(HandleOf(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ::_close(fd_);
  fd_ = -1;
}

}  // namespace platform
