#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

std::string SystemReason() { return std::strerror(errno); }

// Unique within the process and across processes, so two writers of the
// same folder never share a temporary file.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  std::string name = "." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1));
  return path.parent_path() / name;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename is only durable once the folder entry itself is on the disk.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error) {
  const std::filesystem::path temporary = TemporaryPathFor(path);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, "cannot create " + temporary.string() + ": " + SystemReason());
    return false;
  }
  bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  std::string reason = written ? "" : SystemReason();
  if (::close(fd) != 0 && written) {
    written = false;
    reason = SystemReason();
  }
  if (!written) {
    std::filesystem::remove(temporary);
    SetError(error, "cannot write " + path.string() + ": " + reason);
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = SystemReason();
    std::filesystem::remove(temporary);
    SetError(error, "cannot replace " + path.string() + ": " + reason);
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

bool WriteTextFileAtomic(const std::filesystem::path& path, std::string_view text, std::string* error) {
  return WriteFileAtomic(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    SetError(error, path.string() + " is a folder");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + path.string() + ": " + SystemReason());
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
  if (in.bad()) {
    SetError(error, "cannot read " + path.string());
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string* error) {
  auto bytes = ReadFile(path, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace platform
