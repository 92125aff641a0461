#pragma once
// A home folder of the test's own: HOME and the XDG folders point into a
// fresh temporary folder for the test's lifetime, so nothing the app writes
// touches the user's files and every test starts from nothing.
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace testsupport {

class TempHome {
 public:
  TempHome() {
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("qt-home-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(root_);
    Set("HOME", root_);
    Set("XDG_DOCUMENTS_DIR", root_ / "Documents");
    Set("XDG_PICTURES_DIR", root_ / "Pictures");
    Set("XDG_CONFIG_HOME", root_ / ".config");
    Set("XDG_DATA_HOME", root_ / ".local/share");
  }
  ~TempHome() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path documents() const { return root_ / "Documents"; }
  std::filesystem::path pictures() const { return root_ / "Pictures"; }

 private:
  static void Set(const char* name, const std::filesystem::path& value) { setenv(name, value.c_str(), 1); }
  std::filesystem::path root_;
};

}  // namespace testsupport
