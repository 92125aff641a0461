/*
 * The click handlers come down to Open with a settings key, and its result decides whether a usage
 * event follows. Start wires the four store buttons, which share one path through OpenStorePage;
 * the Patreon and update clicks are wired elsewhere. A failed link starts ShowNotice, a coroutine
 * that shows the text and hides it after kNoticeSeconds.
 */
#include "shell/link_button.h"

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/services/application.h"
#include "platform/services/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/analytics.h"

namespace shell {

using platform::Settings;

void LinkButton::Start() {
  if (steam) steam->onClick.AddListener([this] { SteamClick(); });
  if (microsoft) microsoft->onClick.AddListener([this] { MicrosoftClick(); });
  if (android) android->onClick.AddListener([this] { AndroidClick(); });
  if (apple) apple->onClick.AddListener([this] { AppleClick(); });
  if (notice) NoticeShown().SetActive(false);
}

bool LinkButton::Open(std::string_view key) {
  const std::string address = Settings::Get(key);
  if (address.empty()) {
    platform::Log::Info("link not opened: the setting \"" + std::string(key) + "\" holds no address");
    if (notice) StartCoroutine(ShowNotice("This link's address is not set (\"" + std::string(key) + "\" in settings.json)."));
    return false;
  }
  std::string why;
  if (platform::Application::OpenURL(address, &why)) return true;
  if (notice) StartCoroutine(ShowNotice("Could not open " + address + ": " + why));
  return false;
}

// Without a noticeBox this dereferences notice, so callers must have checked that notice is set.
platform::GameObject& LinkButton::NoticeShown() const { return noticeBox ? *noticeBox : notice->gameObject(); }

// The text is taken by value because the coroutine outlives the call that starts it, and callers
// pass temporaries.
platform::Routine LinkButton::ShowNotice(std::string text) {
  notice->text = std::move(text);
  NoticeShown().SetActive(true);
  co_await platform::WaitForSeconds{kNoticeSeconds};
  NoticeShown().SetActive(false);
}

void LinkButton::OpenStorePage(std::string_view key) {
  // The four stores send the same event name, so the events do not tell which store was opened.
  if (Open(key)) SendEvent("Quorvel Click");
}

void LinkButton::SteamClick() { OpenStorePage(Settings::kSteamUrl); }
void LinkButton::MicrosoftClick() { OpenStorePage(Settings::kMicrosoftStoreUrl); }
void LinkButton::AndroidClick() { OpenStorePage(Settings::kGooglePlayUrl); }
void LinkButton::AppleClick() { OpenStorePage(Settings::kAppStoreUrl); }

void LinkButton::PatreonClick() {
  if (Open(Settings::kPatreonUrl)) SendEvent("Patreon Click");
}

void LinkButton::UpdateClick() {
  switch (platform::Application::platform()) {
    case platform::Platform::Android: Open(Settings::kPhoneUpdateUrl); break;
    // Nothing is opened on iOS. On the other platforms Open's result is ignored here, as no event
    // depends on it.
    case platform::Platform::IOS: break;
    default: Open(Settings::kDesktopUpdateUrl); break;
  }
}

}  // namespace shell
