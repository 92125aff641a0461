#pragma once
// The app as the system sees it: which platform it runs on, its version,
// outside links, quitting and full screen.
//
// The desktop build always runs as Desktop; the phone branches of the app
// are exercised by overriding the platform in tests and scripted runs.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class Platform { Desktop, Android, IOS };

class Application {
 public:
  static Platform platform();
  static bool IsPhone();
  static void SetPlatformForTesting(Platform platform);
  static void ResetPlatformForTesting();

  static std::string version();
  static std::filesystem::path persistentDataPath();

  // Opens an address in the system's browser or mail program, or in the
  // program its own scheme belongs to ("steam://...",
  // "ms-windows-store://..."). An address with blanks or control characters,
  // without a scheme, or of a scheme that reaches into this machine (file:,
  // data:, javascript:, vbscript:) is refused; one that no program opens
  // (none is set for its scheme, or the system has no opener) fails. Either
  // way it returns false, with the reason in `why` when asked.
  static bool OpenURL(std::string_view url, std::string* why = nullptr);
  static bool IsOpenableURL(std::string_view url);
  static constexpr const char* kNoProgramOpensIt = "no program opens this kind of address";
  // Replaces the program that opens addresses (tests record instead of
  // starting a browser; false stands for no program opening it); nullptr
  // restores the system's.
  static void SetURLOpenerForTesting(std::function<bool(const std::string&)> opener);

  // Asks the current engine to end the run; OnApplicationQuit runs before
  // the loop leaves.
  static void Quit();
  static void SetFullScreen(bool on);
  // The window's title: "Quorvel Tools", or "CASTLE — Quorvel Tools"
  // while the world CASTLE is open.
  static constexpr const char* kTitle = "Quorvel Tools";
  static void SetWindowTitle(const std::string& openWorld = {});
};

}  // namespace platform
