#pragma once
// The app's remote configuration, as plain data and rules: what a fetch
// answers, how the credits label and the update notice read it.
//
// The service speaks JSON over HTTP(S) at the address in the setting
// "remoteConfigUrl" (see README.md for the protocol). An answer carries its
// origin; only answers from the remote service are read, so a default or
// cached answer reads as carrying no value.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

enum class ConfigOrigin { Default, Cached, Remote };

struct ConfigAnswer {
  ConfigOrigin origin = ConfigOrigin::Default;
  std::map<std::string, std::string, std::less<>> values;

  // The value of `key` when the answer is remote and has it, else `fallback`.
  std::string GetString(std::string_view key, const std::string& fallback) const;
};

inline constexpr std::string_view kCreditsKey = "credits";
inline constexpr std::string_view kLatestVersionKey = "latest_version";
inline constexpr std::string_view kLatestVersionPcKey = "latest_version_pc";

// The configuration values of an answer's JSON text: an object whose text
// members are kept (others are skipped). Empty with `error` set when the
// text is not a JSON object.
std::optional<std::map<std::string, std::string, std::less<>>> ParseConfigValues(std::string_view json,
                                                                                   std::string* error);

// "Special Credits To:\n", then " - NAME\n" for every comma-separated part
// of the remote "credits", blanks and empty parts kept.
std::string CreditsText(const ConfigAnswer& answer);

// The published version when it differs from `appVersion` (exactly, case
// and all): on phones "latest_version", elsewhere "latest_version_pc".
std::optional<std::string> NewerVersion(const ConfigAnswer& answer, const std::string& appVersion, bool phone);

// "Version 1.2 Available".
std::string UpdateNoticeText(const std::string& version);

}  // namespace shell
