#pragma once
// Which file stands at a path: its device, inode, size and time of last
// write. A world keeps the identity of the file it opened (and of each one
// it wrote), so a save can tell that the file was replaced, rewritten or
// created behind its back and keep both instead of writing over it.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uintmax_t size = 0;
  std::int64_t writtenNanoseconds = 0;

  bool operator==(const FileIdentity&) const = default;

  // The file at `path`, links followed; nullopt when there is none.
  static std::optional<FileIdentity> Of(const std::filesystem::path& path);
};

}  // namespace platform
