/*
 * Answers which platform the app runs on, hands outside addresses to an opener, and passes
 * quitting, full screen and the title on to the running engine. The platform and the opener can
 * each be replaced through a function-local static. An address has to pass IsOpenableURL before an
 * opener sees it, a replaced opener included. The engine calls do nothing without a current
 * engine; full screen and title are noted on its screen first and then go to the Backend service,
 * if there is one.
 */
#include "platform/services/application.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <cctype>
#include <optional>

#include "platform/services/backend.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/services/paths.h"
#include "platform/services/system_opener.h"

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

// "steam" of "steam://run/1": a letter, then letters, digits, "+", "-" or
// ".", up to the colon; empty when the address has no such scheme or
// nothing after it.
std::string SchemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string_view rest = url.substr(colon + 1);
  if (rest.starts_with("//")) rest.remove_prefix(2);
  if (rest.empty()) return {};
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    // The character functions take only unsigned char values or EOF; a plain char may be negative
    // for bytes from 0x80 up.
    const unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    // Lower case, because ReachesIntoTheMachine compares exactly: "FILE:" has to be refused like
    // "file:".
    scheme += static_cast<char>(std::tolower(u));
  }
  return scheme;
}

// Schemes that open what lies on this machine, or run what the address holds.
bool ReachesIntoTheMachine(const std::string& scheme) {
  return scheme == "file" || scheme == "data" || scheme == "javascript" || scheme == "vbscript";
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
    // Covers the space, the control codes below it and delete. Bytes from 0x80 up pass, so UTF-8
    // text in an address is not refused here.
    return u <= ' ' || u == 0x7f;
  });
  const std::string scheme = SchemeOf(url);
  return cleanCharacters && !scheme.empty() && !ReachesIntoTheMachine(scheme);
}

bool Application::OpenURL(std::string_view url, std::string* why) {
  if (!IsOpenableURL(url)) {
    Log::Error("refused to open an address with blanks or control characters, without a scheme, or of a scheme "
               "that reaches into this machine");
    if (why) *why = "the app does not open this kind of address";
    return false;
  }
  std::string address(url);
  // An empty function tests as false, so setting nullptr brings the system's opener back.
  const bool opened = URLOpenerOverride() ? URLOpenerOverride()(address) : OpenWithSystem(address, SchemeOf(address));
  if (!opened) {
    Log::Info("no program opened " + address);
    if (why) *why = kNoProgramOpensIt;
  }
  return opened;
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
  // The value noted on the screen is what repeated calls are compared with, so the backend hears
  // only of changes.
  if (engine.screen.fullScreen == on) return;
  engine.screen.fullScreen = on;
  if (Backend* backend = engine.GetService<Backend>()) backend->SetFullScreen(on);
}

void Application::SetWindowTitle(const std::string& openWorld) {
  if (!Engine::HasCurrent()) return;
  const std::string title = openWorld.empty() ? std::string(kTitle) : openWorld + " — " + kTitle;
  Engine& engine = Engine::Current();
  if (engine.screen.title == title) return;
  // Noted even when no backend is there to show it.
  engine.screen.title = title;
  if (Backend* backend = engine.GetService<Backend>()) backend->SetTitle(title);
}

}  // namespace platform
