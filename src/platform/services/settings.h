#pragma once
// The app's own settings: the outside addresses it opens, the outside
// services it may talk to, and the support e-mail address. Read from
// Paths::ConfigFolder()/settings.json on first use; a key the file lacks
// (or a file that is missing or unreadable) takes the built-in value. Values
// are text; true and false are read as "true" and "false". The app never
// writes this file.
//
//   { "discordUrl": "https://...", "supportEmail": "someone@example.org", "analytics": false }
#include <map>
#include <string>
#include <string_view>

namespace platform {

class Settings {
 public:
  static constexpr std::string_view kSupportEmail = "supportEmail";
  static constexpr std::string_view kDiscordUrl = "discordUrl";
  static constexpr std::string_view kInstagramUrl = "instagramUrl";
  static constexpr std::string_view kPatreonUrl = "patreonUrl";
  static constexpr std::string_view kSteamUrl = "steamUrl";
  static constexpr std::string_view kMicrosoftStoreUrl = "microsoftStoreUrl";
  static constexpr std::string_view kGooglePlayUrl = "googlePlayUrl";
  static constexpr std::string_view kAppStoreUrl = "appStoreUrl";
  // Where a newer version is found: the app's store page on phones, the
  // installer download on the desktop.
  static constexpr std::string_view kPhoneUpdateUrl = "phoneUpdateUrl";
  static constexpr std::string_view kDesktopUpdateUrl = "desktopUpdateUrl";
  // The remote configuration service and the usage events' endpoint; empty:
  // never asked. "analytics" set to false records no usage event at all.
  static constexpr std::string_view kRemoteConfigUrl = "remoteConfigUrl";
  static constexpr std::string_view kAnalyticsUrl = "analyticsUrl";
  static constexpr std::string_view kAnalytics = "analytics";

  static constexpr std::string_view kFileName = "settings.json";

  // The current engine's value of `key`; "" for a key that is not a setting.
  static std::string Get(std::string_view key);

  // The built-in values overlaid by the string members of `fileText`.
  // Members that are not strings are skipped with a log line.
  static std::map<std::string, std::string, std::less<>> Parse(std::string_view fileText);
  static const std::map<std::string, std::string, std::less<>>& Defaults();
};

}  // namespace platform
