#pragma once
// A full disk for one test: a tiny tmpfs mounted over a folder in a mount
// namespace of the calling process's own (so it goes with the process and
// nothing outside sees it), filled to the last byte, so every write into
// the folder fails with "No space left on device". Call it in a child
// (RunInChild); it needs root, as the tests run here and in CI.
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace testsupport {

// False when the process may not mount (not root, no namespaces).
inline bool MountFullDisk(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") != 0) return false;
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::string block(4096, 'x');
  for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) filler.flush();
  return true;
}

}  // namespace testsupport
