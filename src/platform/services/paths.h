#pragma once
// The user's folders, found each time they are asked for, so tests move
// them by setting HOME and XDG_* (USERPROFILE on Windows) before the call.
// By the XDG rules (paths_posix.cpp):
//
//   documents   $XDG_DOCUMENTS_DIR, else user-dirs.dirs, else ~/Documents
//   pictures    $XDG_PICTURES_DIR, else user-dirs.dirs, else ~/Pictures
//   data        $XDG_DATA_HOME/quorvel-tools, else ~/.local/share/quorvel-tools
//   config      $XDG_CONFIG_HOME/quorvel-tools, else ~/.config/quorvel-tools
//
// By Windows' known folders (paths_windows.cpp): Documents, Pictures,
// AppData\Local\quorvel-tools for data and AppData\Roaming\quorvel-tools
// for settings; all under %USERPROFILE% when a run is given another one.
//
// Nothing is created here; the callers make the folders they write to.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Paths {
 public:
  static std::filesystem::path HomeFolder();
  static std::filesystem::path DocumentsFolder();
  static std::filesystem::path PicturesFolder();
  static std::filesystem::path PersistentDataFolder();
  static std::filesystem::path ConfigFolder();

  // One value of a user-dirs.dirs text (`XDG_PICTURES_DIR="$HOME/Pics"`),
  // with $HOME expanded; nullopt when the key is missing or not absolute.
  static std::optional<std::filesystem::path> ParseUserDir(std::string_view fileText, std::string_view key,
                                                           const std::filesystem::path& home);

  static constexpr std::string_view kAppFolder = "quorvel-tools";
};

}  // namespace platform
