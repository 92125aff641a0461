/*
 * Answers setting lookups from built-in values overlaid with the user's JSON file. The first
 * lookup under an engine loads and parses the file, then stores the merged map as an engine
 * service; later lookups read that map, so edits to the file go unseen until another engine
 * starts. With no engine running, lookups use the built-in values alone and the file is not
 * touched.
 */
#include "platform/services/settings.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/services/atomic_file.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/services/paths.h"

namespace platform {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// Held by the engine so each run (and each test) reads the file afresh.
struct LoadedSettings {
  Values values;
};

Values LoadFromConfigFolder() {
  const std::filesystem::path path = Paths::ConfigFolder() / Settings::kFileName;
  std::error_code ec;
  // A missing file is normal and passes silently; one that exists but can't be read is logged.
  if (!std::filesystem::exists(path, ec)) return Settings::Defaults();
  std::string error;
  auto text = ReadTextFile(path, &error);
  if (!text) {
    Log::Error("settings: " + error + "; using the built-in values");
    return Settings::Defaults();
  }
  return Settings::Parse(*text);
}

}  // namespace

const Values& Settings::Defaults() {
  // A placeholder on a reserved example domain for the support address; the
  // community, store and Patreon links and the outside services stay unset
  // (nothing is opened or asked) until a settings file names them.
  static const Values defaults = {
      {std::string(kSupportEmail), "support@example.org"},
      {std::string(kDiscordUrl), ""},
      {std::string(kInstagramUrl), ""},
      {std::string(kPatreonUrl), ""},
      {std::string(kSteamUrl), ""},
      {std::string(kMicrosoftStoreUrl), ""},
      {std::string(kGooglePlayUrl), ""},
      {std::string(kAppStoreUrl), ""},
      {std::string(kRemoteConfigUrl), ""},
      {std::string(kAnalyticsUrl), ""},
      {std::string(kAnalytics), "true"},
      {std::string(kPhoneUpdateUrl), "https://example.org/quorvel-tools/store-page"},
      {std::string(kDesktopUpdateUrl), "https://example.org/quorvel-tools/download"},
  };
  // The map is built once and lives until the program ends, so callers may hold the reference.
  return defaults;
}

Values Settings::Parse(std::string_view fileText) {
  // Starting from a full copy means a rejected file or member leaves the built-in value standing.
  // For example, { "analytics": false, "steamUrl": 3 } sets analytics to "false", logs steamUrl
  // and leaves it empty.
  Values values = Defaults();
  nlohmann::json parsed = nlohmann::json::parse(fileText, nullptr, false);
  if (!parsed.is_object()) {
    Log::Error("settings: the settings file is not a JSON object; using the built-in values");
    return values;
  }
  for (auto& [key, value] : parsed.items()) {
    if (value.is_boolean()) {
      // Booleans become text because the map holds only strings; readers compare against "true" or
      // "false".
      values[key] = value.get<bool>() ? "true" : "false";
    } else if (value.is_string()) {
      // Keys are not checked against the known settings, so an unknown one is stored and can be
      // looked up too.
      values[key] = value.get<std::string>();
    } else {
      Log::Error("settings: \"" + key + "\" is neither text nor true or false; ignored");
    }
  }
  return values;
}

std::string Settings::Get(std::string_view key) {
  if (!Engine::HasCurrent()) {
    auto it = Defaults().find(key);
    return it == Defaults().end() ? std::string() : it->second;
  }
  Engine& engine = Engine::Current();
  if (!engine.GetService<LoadedSettings>())
    engine.SetService(std::make_shared<LoadedSettings>(LoadedSettings{LoadFromConfigFolder()}));
  const Values& values = engine.GetService<LoadedSettings>()->values;
  auto it = values.find(key);
  // A set but empty value and an unknown key look the same to the caller.
  return it == values.end() ? std::string() : it->second;
}

}  // namespace platform
