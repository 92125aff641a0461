#pragma once
// Environment variables and a fresh temporary folder, the same calls on
// every system the tests run on (Windows has neither setenv nor mkdtemp).
#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>

namespace testsupport {

// Whether the user's folders follow the XDG rules (HOME, XDG_*), or
// Windows' known folders (USERPROFILE).
#if defined(_WIN32)
inline constexpr bool kFoldersFollowXdg = false;
#else
inline constexpr bool kFoldersFollowXdg = true;
#endif

inline void SetEnv(const std::string& name, const std::string& value) {
#if defined(_WIN32)
  ::_putenv_s(name.c_str(), value.c_str());
#else
  ::setenv(name.c_str(), value.c_str(), 1);
#endif
}

inline void UnsetEnv(const std::string& name) {
#if defined(_WIN32)
  ::_putenv_s(name.c_str(), "");
#else
  ::unsetenv(name.c_str());
#endif
}

// Whether the file system under `folder` tells "a" from "A" (Windows' does
// not): a test of names differing in case alone needs one that does.
inline bool NamesDifferInCase(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "case-probe-a");
  const bool apart = !std::filesystem::exists(folder / "CASE-PROBE-A");
  std::filesystem::remove(folder / "case-probe-a");
  return apart;
}

// A new, empty folder "PREFIX-XXXXXX" in the system's temporary folder.
inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (;;) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(random() % 1000000000));
    std::error_code ec;
    if (std::filesystem::create_directory(folder, ec)) return folder;
    if (ec) throw std::filesystem::filesystem_error("cannot make a temporary folder", folder, ec);
  }
}

}  // namespace testsupport
