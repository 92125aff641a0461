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

  // Opens an http:, https: or mailto: address in the system's browser or
  // mail program. Anything else, or an address with blanks or control
  // characters, is refused with a log line and false.
  static bool OpenURL(std::string_view url);
  static bool IsOpenableURL(std::string_view url);
  // Replaces the program that opens addresses (tests record instead of
  // starting a browser); nullptr restores the system's.
  static void SetURLOpenerForTesting(std::function<bool(const std::string&)> opener);

  // Asks the current engine to end the run; OnApplicationQuit runs before
  // the loop leaves.
  static void Quit();
  static void SetFullScreen(bool on);
};

}  // namespace platform
