/*
 * Turns a configuration answer into text the menu can show. ParseConfigValues builds the value
 * map, dropping control characters, and CreditsText and NewerVersion read such a map through
 * GetString, so an answer that is not Remote behaves as if it held no values.
 */
#include "shell/remote_config.h"

#include <nlohmann/json.hpp>

namespace shell {

std::string ConfigAnswer::GetString(std::string_view key, const std::string& fallback) const {
  if (origin != ConfigOrigin::Remote) return fallback;
  auto it = values.find(key);
  return it == values.end() ? fallback : it->second;
}

namespace {

// The answer's texts are shown as they are: control characters (C0, DEL and
// C1, as UTF-8) would be drawn as glyphs, so they go.
std::string WithoutControlCharacters(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) continue;
    const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c1) {
      ++i;
      continue;
    }
    kept += text[i];
  }
  return kept;
}

}  // namespace

std::optional<std::map<std::string, std::string, std::less<>>> ParseConfigValues(std::string_view json,
                                                                                   std::string* error) {
  // With exceptions off, malformed text yields a discarded value, which fails the object check
  // below just as an array would.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object()) {
    if (error) *error = "the configuration answer is not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, std::string, std::less<>> values;
  for (const auto& [key, value] : parsed.items())
    if (value.is_string()) values[key] = WithoutControlCharacters(value.get<std::string>());
  return values;
}

std::string CreditsText(const ConfigAnswer& answer) {
  std::string text = "Special Credits To:\n";
  const std::string credits = answer.GetString(kCreditsKey, "");
  if (credits.empty()) return text;
  std::size_t start = 0;
  // For "A,,B" the parts are "A", "" and "B", three lines; the last part has no comma after it and
  // ends the loop.
  while (true) {
    const std::size_t comma = credits.find(',', start);
    text += " - " + credits.substr(start, comma == std::string::npos ? std::string::npos : comma - start) + "\n";
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return text;
}

std::optional<std::string> NewerVersion(const ConfigAnswer& answer, const std::string& appVersion, bool phone) {
  std::string version = answer.GetString(kLatestVersionKey, appVersion);
  // The fallback is appVersion again, so a missing PC key means no notice even when latest_version
  // differs.
  if (!phone) version = answer.GetString(kLatestVersionPcKey, appVersion);
  if (version == appVersion) return std::nullopt;
  return version;
}

std::string UpdateNoticeText(const std::string& version) { return "Version " + version + " Available"; }

}  // namespace shell
