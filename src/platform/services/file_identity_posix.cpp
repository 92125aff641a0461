/*
 * Reads the identity with one stat call; a failure for whatever reason, not just a missing file,
 * gives nullopt.
 */
#include "platform/services/file_identity.h"

#include <sys/stat.h>

namespace platform {

std::optional<FileIdentity> FileIdentity::Of(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino, static_cast<std::uintmax_t>(info.st_size),
                      std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

}  // namespace platform
