/*
 * The part of whole-file reading and writing that does not depend on the system: reading loops
 * with a size limit, and the naming and clearing away of temporary files. Descriptors come from
 * the files:: functions and close with their OpenedForReading object, whichever way a read
 * returns. TemporaryPathIn makes the names that TemporaryFileOwner takes apart, and
 * RemoveStaleTemporaryFiles deletes on the strength of that answer, so naming and parsing have to
 * change together.
 */
#include "platform/services/atomic_file.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/services/atomic_file_system.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".qt-save-";
constexpr std::string_view kTemporarySuffix = ".tmp";
// Earlier writes named their temporary file after the target: ".NAME.tmp-PID-N".
constexpr std::string_view kEarlierTemporaryMark = ".tmp-";

void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

bool ParseNumber(std::string_view text, long& out) {
  // The whole text must be one positive number: "12x", "0" and "-3" fail, and so does a number too
  // large for long.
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
  // ParseNumber refuses 0, which is a valid counter, so "0" is let through by itself: "812-0"
  // gives 812, "812-" gives nothing.
  if (pidAndCounter.substr(dash + 1) != "0" && !ParseNumber(pidAndCounter.substr(dash + 1), counter))
    return std::nullopt;
  return static_cast<pid_t>(pid);
}

}  // namespace

namespace files {

fs::path TemporaryPathIn(const fs::path& folder, unsigned serial) {
  return folder / (std::string(kTemporaryPrefix) + std::to_string(CurrentProcessId()) + "-" + std::to_string(serial) +
                   std::string(kTemporarySuffix));
}

}  // namespace files

bool WriteTextFileAtomic(const fs::path& path, std::string_view text, std::string* error,
                         const WriteOptions& options) {
  return WriteFileAtomic(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error, options);
}

std::optional<std::vector<std::uint8_t>> ReadFileStart(const fs::path& path, std::size_t most, std::string* error) {
  files::OpenedForReading file;
  if (!files::OpenForReading(path, file, error)) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(file.size, most)));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const long n = files::ReadSome(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      SetError(error, "cannot read " + path.string() + ": " + files::SystemReason());
      return std::nullopt;
    }
    // The file got shorter after it was measured; the resize below drops the part that was never
    // filled.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& path, std::string* error, std::uintmax_t limit) {
  files::OpenedForReading file;
  if (!files::OpenForReading(path, file, error)) return std::nullopt;
  auto tooLarge = [&] {
    SetError(error, path.string() + " is larger than " + std::to_string(limit >> 10) + " KB, too large for its kind");
    return std::nullopt;
  };
  // Checked before the buffer is made, so an oversized file costs no memory.
  if (file.size > limit) return tooLarge();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size));
  std::size_t done = 0;
  for (;;) {
    // Once the measured size is read, reading on goes into a block of its
    // own: only a file that grew meanwhile takes more room, so a file read
    // whole is never copied to a larger buffer only to find its end.
    std::uint8_t more[1 << 12];
    // A 10 byte file fills `bytes` in the first round, and the second finds the end through
    // `more`. Had it grown by 5, those are appended, `done` and the size are both 15, and the loop
    // goes on in the same way.
    const bool full = done == bytes.size();
    const long n = full ? files::ReadSome(file.fd, more, sizeof more)
                        : files::ReadSome(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      SetError(error, "cannot read " + path.string() + ": " + files::SystemReason());
      return std::nullopt;
    }
    if (n == 0) break;
    if (full) bytes.insert(bytes.end(), more, more + n);
    done += static_cast<std::size_t>(n);
    // The measured size cannot be relied on alone: the file may grow, and files under /proc report
    // a size of 0 yet have content.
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
  // The last mark counts, since the target's own name may contain ".tmp-". At least one character
  // must stand between the leading dot and the mark: ".a.tmp-12-0" has it at 2 and gives 12.
  auto mark = name.rfind(kEarlierTemporaryMark);
  if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2) return std::nullopt;
  return OwnerOf(name.substr(mark + kEarlierTemporaryMark.size()));
}

int RemoveStaleTemporaryFiles(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    auto owner = TemporaryFileOwner(entry.path().filename().string());
    // symlink_status looks at the entry itself, so a link with such a name is left alone.
    if (!owner || !fs::is_regular_file(entry.symlink_status(ec))) continue;
    // This process's own files may belong to a save still going on in another thread.
    if (*owner == files::CurrentProcessId() || !files::ProcessIsGone(*owner)) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

}  // namespace platform
