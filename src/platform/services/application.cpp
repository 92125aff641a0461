#include "platform/services/application.h"

#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/services/backend.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/services/paths.h"

namespace platform {
namespace {

// The engine's process-wide settings: the platform override and the
// address opener, both only ever replaced by tests and scripted runs.
std::optional<Platform>& PlatformOverride() {
  static std::optional<Platform> value;
  return value;
}

std::function<bool(const std::string&)>& URLOpenerOverride() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

bool HasScheme(std::string_view url, std::string_view scheme) {
  if (url.size() <= scheme.size()) return false;
  return std::equal(scheme.begin(), scheme.end(), url.begin(),
                    [](char s, char u) { return s == std::tolower(static_cast<unsigned char>(u)); });
}

// The address goes to xdg-open as one argument of its own, never through a
// shell, so no part of it can be read as a command. A middle child starts
// it and leaves at once, so the opener is adopted by init and no zombie of
// it stays behind while the app runs.
bool OpenWithSystem(const std::string& url) {
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t middle = ::fork();
  if (middle < 0) {
    Log::Error("cannot start xdg-open");
    return false;
  }
  if (middle == 0) {
    if (::fork() == 0) {
      ::execvp(argv[0], const_cast<char* const*>(argv));
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(middle, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

Platform Application::platform() { return PlatformOverride().value_or(Platform::Desktop); }

bool Application::IsPhone() {
  Platform p = platform();
  return p == Platform::Android || p == Platform::IOS;
}

void Application::SetPlatformForTesting(Platform platform) { PlatformOverride() = platform; }

void Application::ResetPlatformForTesting() { PlatformOverride().reset(); }

std::string Application::version() { return QT_VERSION_STRING; }

std::filesystem::path Application::persistentDataPath() { return Paths::PersistentDataFolder(); }

bool Application::IsOpenableURL(std::string_view url) {
  bool cleanCharacters = std::none_of(url.begin(), url.end(), [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u <= ' ' || u == 0x7f;
  });
  bool knownScheme = HasScheme(url, "http://") || HasScheme(url, "https://") || HasScheme(url, "mailto:");
  return cleanCharacters && knownScheme;
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableURL(url)) {
    Log::Error("refused to open an address that is not a plain http, https or mailto address");
    return false;
  }
  std::string address(url);
  if (URLOpenerOverride()) return URLOpenerOverride()(address);
  return OpenWithSystem(address);
}

void Application::SetURLOpenerForTesting(std::function<bool(const std::string&)> opener) {
  URLOpenerOverride() = std::move(opener);
}

void Application::Quit() {
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

void Application::SetFullScreen(bool on) {
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  if (engine.screen.fullScreen == on) return;
  engine.screen.fullScreen = on;
  if (Backend* backend = engine.GetService<Backend>()) backend->SetFullScreen(on);
}

}  // namespace platform
