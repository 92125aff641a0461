/*
 * Turns an answer's JSON text into a map of strings and derives the menu's texts from it. Both the
 * credits and the version rule read through GetString, which looks at the origin first, so they
 * fall back to their defaults on any answer that is not remote.
 */
#include "shell/remote_config.h"

#include <nlohmann/json.hpp>

namespace shell {

std::string ConfigAnswer::GetString(std::string_view key, const std::string& fallback) const {
  // A cached answer can have its values filled in and is still ignored here.
  if (origin != ConfigOrigin::Remote) return fallback;
  auto it = values.find(key);
  return it == values.end() ? fallback : it->second;
}

std::optional<std::map<std::string, std::string, std::less<>>> ParseConfigValues(std::string_view json,
                                                                                   std::string* error) {
  // The false argument turns parse exceptions off: malformed text gives a discarded value, which
  // is not an object and takes the error path below.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object()) {
    if (error) *error = "the configuration answer is not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, std::string, std::less<>> values;
  for (const auto& [key, value] : parsed.items())
    if (value.is_string()) values[key] = value.get<std::string>();
  return values;
}

std::string CreditsText(const ConfigAnswer& answer) {
  std::string text = "Special Credits To:\n";
  const std::string credits = answer.GetString(kCreditsKey, "");
  if (credits.empty()) return text;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = credits.find(',', start);
    // "a,,b" gives " - a", " - " and " - b", each on its own line; the last part has no comma and
    // runs to the end.
    text += " - " + credits.substr(start, comma == std::string::npos ? std::string::npos : comma - start) + "\n";
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return text;
}

std::optional<std::string> NewerVersion(const ConfigAnswer& answer, const std::string& appVersion, bool phone) {
  std::string version = answer.GetString(kLatestVersionKey, appVersion);
  // The lookup starts again from appVersion, so a phone version is never announced elsewhere. A
  // missing key gives appVersion back, which compares equal and means no notice.
  if (!phone) version = answer.GetString(kLatestVersionPcKey, appVersion);
  if (version == appVersion) return std::nullopt;
  return version;
}

std::string UpdateNoticeText(const std::string& version) { return "Version " + version + " Available"; }

}  // namespace shell
