#pragma once
// An advisory lock on an open file, held as long as the object lives, so
// two runs of the app never edit one world at once. The lock belongs to the
// file itself, not to its name: a save that renames a new file over the old
// one hands the lock over to the new file first (see WriteOptions::lock).
#include <filesystem>
#include <string>

namespace platform {

class FileLock {
 public:
  enum class Outcome { Locked, HeldElsewhere, NoFile, Failed };

  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Locks the file at `path` (following links) without waiting; whatever was
  // held before is let go.
  Outcome Acquire(const std::filesystem::path& path, std::string* error = nullptr);
  // Locks the open file `fd` without waiting; false when it is held elsewhere.
  static bool TryLock(int fd);
  // Takes over `fd`, an open file this process has locked already.
  void Adopt(int fd);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
