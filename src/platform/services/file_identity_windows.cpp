#include "platform/services/file_identity.h"

#include <windows.h>

namespace platform {

// The volume's serial number and the file's index stand for the device and
// the inode; the time of last write comes in 100-nanosecond steps.
std::optional<FileIdentity> FileIdentity::Of(const std::filesystem::path& path) {
  HANDLE handle = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
  ::CloseHandle(handle);
  if (!known) return std::nullopt;
  const std::uint64_t written = (std::uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
  return FileIdentity{info.dwVolumeSerialNumber, (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
                      (std::uintmax_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow, std::int64_t(written) * 100};
}

}  // namespace platform
