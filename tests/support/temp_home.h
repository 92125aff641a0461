#pragma once
// A home folder of the test's own: HOME (USERPROFILE on Windows) points
// into a fresh temporary folder and the XDG variables are cleared, so every folder the app uses
// falls back inside it; nothing of the user's is read or written. The
// variables are put back and the folder removed at the end.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "support/environment.h"

namespace testsupport {

class TempHome {
 public:
  TempHome() {
    root_ = MakeTempFolder("qt-home");
    for (const char* name :
         {"HOME", "USERPROFILE", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "XDG_PICTURES_DIR"}) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      UnsetEnv(name);
    }
    Set("HOME", root_.string());
    Set("USERPROFILE", root_.string());
  }
  ~TempHome() {
    for (auto& [name, value] : saved_) {
      if (value)
        SetEnv(name, *value);
      else
        UnsetEnv(name);
    }
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path documents() const { return root_ / "Documents"; }
  std::filesystem::path pictures() const { return root_ / "Pictures"; }
  void Set(const std::string& name, const std::string& value) { SetEnv(name, value); }

 private:
  std::filesystem::path root_;
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace testsupport
