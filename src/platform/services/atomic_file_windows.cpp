#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <system_error>

#include "platform/services/atomic_file_system.h"
#include "platform/services/file_lock.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

std::string ReasonOf(DWORD code) { return std::system_category().message(static_cast<int>(code)); }

// Every file is opened letting others read, write and rename or delete it,
// as POSIX systems do: a world stays open (and locked) while a save puts
// its new file in its place.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A C library descriptor of a handle, so reads and writes take the same
// calls as elsewhere; the descriptor owns the handle from then on.
int DescriptorOf(HANDLE handle, int flags) {
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  if (fd < 0) ::CloseHandle(handle);
  return fd;
}

bool WriteAll(HANDLE handle, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data() + done, chunk, &written, nullptr)) return false;
    done += written;
  }
  return true;
}

// Refuses a folder and a file the user may not write (read-only), as the
// rename would replace it all the same where the folder allows it.
bool CheckReplaced(const fs::path& target, std::string* error) {
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    SetError(error, "cannot replace " + target.string() + ": it is a folder");
    return false;
  }
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    SetError(error, "cannot replace " + target.string() + ": " + ReasonOf(ERROR_ACCESS_DENIED));
    return false;
  }
  return true;
}

// The reason `path` could not be made, as POSIX systems say it where
// Windows reports a mere "not found": when a file stands where a folder of
// the path should be, or a name on the path is longer than a file system
// takes (255 UTF-16 units).
std::string PathReason(const fs::path& path, DWORD code) {
  constexpr std::size_t kLongestName = 255;
  if (code != ERROR_PATH_NOT_FOUND && code != ERROR_FILE_NOT_FOUND && code != ERROR_INVALID_NAME &&
      code != ERROR_FILENAME_EXCED_RANGE)
    return ReasonOf(code);
  for (const fs::path& part : path)
    if (part.native().size() > kLongestName) return std::make_error_code(std::errc::filename_too_long).message();
  std::error_code ec;
  for (fs::path up = path.parent_path(); !up.empty() && up != up.parent_path(); up = up.parent_path())
    if (fs::exists(up, ec))
      return fs::is_directory(up, ec) ? ReasonOf(code) : std::make_error_code(std::errc::not_a_directory).message();
  return ReasonOf(code);
}

// Another program (a virus scanner, an indexer, a reader of the file) may
// hold the file open for a moment without letting it be replaced; the move
// is tried again for up to half a second before the save fails.
bool MoveOver(const fs::path& from, const fs::path& to) {
  constexpr int kTries = 50;
  for (int i = 0;; ++i) {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD code = ::GetLastError();
    if ((code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION) || i + 1 == kTries) {
      ::SetLastError(code);
      return false;
    }
    ::Sleep(10);
  }
}

fs::path TemporaryPathIn(const fs::path& folder) {
  static std::atomic<unsigned> counter{0};
  return files::TemporaryPathIn(folder, counter.fetch_add(1));
}

// The temporary file, written and flushed, and locked when asked: its
// descriptor, open only while it holds the lock, or -1 (already closed).
int WriteTemporary(const fs::path& temporary, std::span<const std::uint8_t> bytes, const WriteOptions& options,
                   DWORD& failure) {
  HANDLE handle = ::CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    failure = ::GetLastError();
    return -1;
  }
  const int fd = DescriptorOf(handle, _O_RDWR | _O_BINARY);
  if (fd < 0) {
    failure = ERROR_TOO_MANY_OPEN_FILES;
    ::DeleteFileW(temporary.c_str());
    return -1;
  }
  const bool written = WriteAll(handle, bytes) && (!options.durable || ::FlushFileBuffers(handle)) &&
                       (!options.lock || FileLock::TryLock(fd));
  failure = written ? 0 : ::GetLastError();
  if (!written || !options.lock) ::_close(fd);
  if (!written) {
    ::DeleteFileW(temporary.c_str());
    return -1;
  }
  return options.lock ? fd : -1;
}

}  // namespace

bool MoveWithoutReplacing(const fs::path& from, const fs::path& to, std::error_code& ec) {
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  const DWORD code = ::GetLastError();
  ec = code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS ? std::make_error_code(std::errc::file_exists)
                                                                  : std::error_code(static_cast<int>(code), std::system_category());
  return false;
}

// Links on Windows (symbolic links and junctions) are left as they are:
// the path is the file written.
fs::path ResolveLinks(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::canonical(path, ec);
  return ec ? path : resolved;
}

bool WriteFileAtomic(const fs::path& path, std::span<const std::uint8_t> bytes, std::string* error,
                     const WriteOptions& options) {
  const fs::path target = options.links == LinkPolicy::WriteThrough ? ResolveLinks(path) : path;
  if (!CheckReplaced(target, error)) return false;
  const fs::path temporary = TemporaryPathIn(target.parent_path());
  DWORD failure = 0;
  const int fd = WriteTemporary(temporary, bytes, options, failure);
  if (failure != 0) {
    const bool full = failure == ERROR_DISK_FULL || failure == ERROR_HANDLE_DISK_FULL;
    SetError(error, full ? "cannot write " + target.string() + ": " + ReasonOf(failure)
                         : "cannot create a file in " + target.parent_path().string() + ": " +
                               PathReason(temporary, failure));
    return false;
  }
  // Windows cannot put a file in the place of one that is open, so the lock
  // lets the old file go first (the new one holds it already) and takes it
  // back should the move fail. The write-through move is on the disk once
  // it returns, as the folder's flush makes it elsewhere.
  if (options.lock) options.lock->Release();
  std::error_code moved;
  const bool placed = options.replace ? MoveOver(temporary, target) : MoveWithoutReplacing(temporary, target, moved);
  if (!placed) {
    const std::string reason = moved ? moved.message() : PathReason(target, ::GetLastError());
    if (fd >= 0) ::_close(fd);
    ::DeleteFileW(temporary.c_str());
    if (options.lock) options.lock->Acquire(target);
    SetError(error, "cannot replace " + target.string() + ": " + reason);
    return false;
  }
  if (options.lock) options.lock->Adopt(fd);
  return true;
}

namespace files {

std::string SystemReason() { return ReasonOf(::GetLastError()); }

OpenedForReading::~OpenedForReading() {
  if (fd >= 0) ::_close(fd);
}

// Only a file on a disk is read: a pipe or a device (CON, NUL, a serial
// port) could block or never end. Opening one does not block: a named pipe
// with no writer fails, a device opens without waiting.
bool OpenForReading(const fs::path& path, OpenedForReading& file, std::string* error) {
  HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    SetError(error, "cannot open " + path.string() + ": " + SystemReason());
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool onDisk = ::GetFileType(handle) == FILE_TYPE_DISK;
  if (onDisk && !::GetFileInformationByHandle(handle, &info)) {
    SetError(error, "cannot read " + path.string() + ": " + SystemReason());
    ::CloseHandle(handle);
    return false;
  }
  if (onDisk && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    SetError(error, path.string() + " is a folder");
    ::CloseHandle(handle);
    return false;
  }
  if (!onDisk) {
    SetError(error, path.string() + " is not a regular file");
    ::CloseHandle(handle);
    return false;
  }
  file.size = (std::uintmax_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  file.fd = DescriptorOf(handle, _O_RDONLY | _O_BINARY);
  if (file.fd < 0) {
    SetError(error, "cannot open " + path.string() + ": too many open files");
    return false;
  }
  return true;
}

long ReadSome(int fd, std::uint8_t* into, std::size_t most) {
  const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(most, 1u << 30));
  return ::_read(fd, into, chunk);
}

int CurrentProcessId() { return static_cast<int>(::GetCurrentProcessId()); }

bool ProcessIsGone(int pid) {
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (!process) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  ::CloseHandle(process);
  return ended;
}

}  // namespace files
}  // namespace platform
