#pragma once
// What atomic_file.cpp asks of the system, one variant per platform
// (atomic_file_posix.cpp, atomic_file_windows.cpp). Files are C library
// descriptors on both, so the reading loops are shared.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::files {

// A regular file opened for reading without blocking, closed with the object.
struct OpenedForReading {
  int fd = -1;
  std::uintmax_t size = 0;
  ~OpenedForReading();
};

// Refuses a folder ("is a folder") and anything but a regular file ("is not
// a regular file"), with the reason in `error`.
bool OpenForReading(const std::filesystem::path& path, OpenedForReading& file, std::string* error);
// Up to `most` bytes; 0 at the end, -1 on an error (interruptions retried).
long ReadSome(int fd, std::uint8_t* into, std::size_t most);
// The reason of the last failed call, in words.
std::string SystemReason();

// ".qt-save-<pid>-<serial>.tmp" in `folder`.
std::filesystem::path TemporaryPathIn(const std::filesystem::path& folder, unsigned serial);

int CurrentProcessId();
bool ProcessIsGone(int pid);

}  // namespace platform::files
