#pragma once
// Whole-file reads and writes. Writes replace the old file atomically: the
// bytes go to a temporary file beside it, are flushed to the disk, and the
// temporary file is renamed over the target, so a crash or a full disk
// leaves either the old file or the new one, never a torn mix.
//
// The new file keeps the old one's permissions, and a file the user may not
// write is refused rather than replaced (the folder's write right alone
// would let the rename through). Temporary files are named
// ".qt-save-<pid>-<n>.tmp", whatever the target's name, so a long name never
// makes its temporary name too long, and files of a process that is gone
// can be told apart and removed (RemoveStaleTemporaryFiles).
//
// Reads open the file without blocking, refuse anything that is not a
// regular file (a FIFO would hang, /dev/zero never ends) and read at most a
// limit fit for the kind of file.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileLock;

enum class LinkPolicy {
  // A symbolic link at the path is replaced by the new file (copies the app
  // keeps for itself, which must never write through a planted link).
  ReplaceLink,
  // The link is followed and its target replaced in the target's own folder,
  // so a file the user linked on purpose (into a synced folder) stays linked.
  WriteThrough,
};

struct WriteOptions {
  LinkPolicy links = LinkPolicy::ReplaceLink;
  // When given, the new file is locked before it takes the path and `lock`
  // holds it from then on (its old file's lock is let go).
  FileLock* lock = nullptr;
  // False for files that may be lost in a crash but never seen half written
  // (caches): the write skips waiting for the disk.
  bool durable = true;
  // False when the file must not replace anything: the write fails when
  // something stands at the path, even if it came there a moment before the
  // new file would (a new world taking its name).
  bool replace = true;
};

// On failure returns false, leaves any old file untouched, removes the
// temporary file and, when `error` is given, says why.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr, const WriteOptions& options = {});
bool WriteTextFileAtomic(const std::filesystem::path& path, std::string_view text,
                         std::string* error = nullptr, const WriteOptions& options = {});

// Moves `from` to `to` unless something (a link included) stands at `to`;
// never replaces. False with `ec` set (std::errc::file_exists when `to` is
// taken).
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);

// The file a path stands for once every symbolic link on it is followed (the
// path itself when it is no link). A link to a missing file gives where that
// file would be.
std::filesystem::path ResolveLinks(const std::filesystem::path& path);

inline constexpr std::uintmax_t kDefaultReadLimit = 256ull << 20;
inline constexpr std::uintmax_t kTextFileReadLimit = 4ull << 20;

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path, std::string* error = nullptr,
                                                  std::uintmax_t limit = kDefaultReadLimit);
// At most the first `most` bytes of a regular file (all of a shorter one),
// so a file is judged by its start before the rest is read.
std::optional<std::vector<std::uint8_t>> ReadFileStart(const std::filesystem::path& path, std::size_t most,
                                                       std::string* error = nullptr);
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string* error = nullptr,
                                        std::uintmax_t limit = kTextFileReadLimit);

// Whether `name` is a temporary file name of a write of this app, and the
// process that made it.
std::optional<pid_t> TemporaryFileOwner(std::string_view name);

// Removes, directly in `folder`, the temporary files of writes whose process
// is gone (killed during a save). Returns how many went.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace platform
