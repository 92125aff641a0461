/*
 * Keeps preferences in memory and writes them back to one JSON file on request. The first access
 * loads the file and sorts its entries into two maps: strings and ints that can be read, and
 * everything else as JSON text to be carried through unchanged. Changes only mark the state dirty;
 * nothing reaches the disk until Save, which merges both maps again. The static functions at the
 * end forward to one store held by the current engine, and fall back to defaults or do nothing
 * when no engine runs.
 */
#include "platform/services/player_prefs.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/services/atomic_file.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/services/paths.h"

namespace platform {
namespace {

std::filesystem::path CorruptCopyPath(const std::filesystem::path& path) {
  return path.string() + ".bad";
}

bool IsIntValue(const nlohmann::json& value) {
  // A number written as 1.0 is parsed as floating point and fails here, while 3000000000 passes
  // here but fails the int range below; both stay among the unread entries.
  if (!value.is_number_integer()) return false;
  auto n = value.get<long long>();
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

}  // namespace

void PreferencesFile::LoadOnce() {
  if (loaded_) return;
  // Set before reading, so a failed load is not tried again on each access.
  loaded_ = true;
  std::error_code ec;
  // A missing file is an ordinary first run: no values, and no corrupt mark.
  if (!std::filesystem::exists(path_, ec)) return;
  std::string error;
  auto text = ReadTextFile(path_, &error);
  if (!text) {
    Log::Error("preferences: " + error);
    corrupt_ = true;
    return;
  }
  // With exceptions turned off, malformed text gives a discarded value, which is not an object, so
  // the test below catches it along with valid JSON such as a list.
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (!parsed.is_object()) {
    Log::Error("preferences: " + path_.string() + " is not a JSON object; starting with none");
    corrupt_ = true;
    return;
  }
  for (auto& [key, value] : parsed.items()) {
    if (value.is_string()) values_[key] = value.get<std::string>();
    else if (IsIntValue(value)) values_[key] = value.get<int>();
    else unread_[key] = value.dump();
  }
}

std::optional<std::string> PreferencesFile::GetString(std::string_view key) {
  LoadOnce();
  auto it = values_.find(key);
  // The stored type must match: a key holding the int 5 gives no string, not "5", and the caller's
  // default applies.
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

std::optional<int> PreferencesFile::GetInt(std::string_view key) {
  LoadOnce();
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
  return std::get<int>(it->second);
}

void PreferencesFile::Put(std::string_view key, Value value) {
  LoadOnce();
  // A key must never be in both maps: Save writes the unread entries last, so a stale one would
  // overwrite the new value.
  ForgetUnread(key);
  auto it = values_.find(key);
  // Setting an equal value leaves the file alone. The comparison includes the type, so replacing
  // the int 5 with the string "5" does count as a change.
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
}

void PreferencesFile::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void PreferencesFile::SetInt(std::string_view key, int value) { Put(key, value); }

bool PreferencesFile::HasKey(std::string_view key) {
  LoadOnce();
  // Unread entries don't count: a key whose value is true in the file is reported as absent, yet
  // survives a Save.
  return values_.find(key) != values_.end();
}

void PreferencesFile::ForgetUnread(std::string_view key) {
  auto it = unread_.find(key);
  if (it == unread_.end()) return;
  unread_.erase(it);
  dirty_ = true;
}

void PreferencesFile::DeleteKey(std::string_view key) {
  LoadOnce();
  // Removes the key even if its value was of a type that can't be read; otherwise the next Save
  // would write it back.
  ForgetUnread(key);
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferencesFile::DeleteAll() {
  LoadOnce();
  if (values_.empty() && unread_.empty()) return;
  values_.clear();
  unread_.clear();
  dirty_ = true;
}

// The copy is written like any file of ours, so a link planted at the copy's
// name is replaced, never written through. Something that is no regular file
// (a FIFO) holds nothing to keep.
bool PreferencesFile::KeepCorruptCopy(std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path_, ec)) {
    Log::Info("preferences: " + path_.string() + " is not a regular file; it is replaced");
    return true;
  }
  std::string why;
  auto bytes = ReadFile(path_, &why);
  // On failure Save stops before replacing the original, so the unreadable content is still in
  // place.
  if (!bytes || !WriteFileAtomic(CorruptCopyPath(path_), *bytes, &why)) {
    if (error) *error = "cannot keep a copy of the unreadable " + path_.string() + ": " + why;
    return false;
  }
  return true;
}

bool PreferencesFile::Save(std::string* error) {
  LoadOnce();
  // Without a change, even a corrupt file is left untouched and no copy of it is made.
  if (!dirty_) return true;
  std::error_code ec;
  // The error code is ignored here because a folder that could not be made shows up as a failure
  // of the write below.
  std::filesystem::create_directories(path_.parent_path(), ec);
  if (corrupt_ && !KeepCorruptCopy(error)) return false;
  nlohmann::json out = nlohmann::json::object();
  for (auto& [key, value] : values_)
    std::visit([&out, &key](const auto& v) { out[key] = v; }, value);
  // The text came from dump() during loading, so it parses again without error.
  for (auto& [key, text] : unread_) out[key] = nlohmann::json::parse(text);
  // The replace handler substitutes invalid UTF-8 in a string; the default handler would throw and
  // abandon the whole save.
  const std::string text = out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!WriteTextFileAtomic(path_, text, error)) return false;
  // Both flags are cleared only after the write succeeds, so a failed Save can be retried.
  // Clearing the corrupt mark keeps a later Save from copying the now valid file over the
  // preserved bad one.
  dirty_ = false;
  corrupt_ = false;
  return true;
}

PreferencesFile* PlayerPrefs::File() {
  if (!Engine::HasCurrent()) {
    Log::Error("preferences used with no engine running");
    return nullptr;
  }
  Engine& engine = Engine::Current();
  // Created on first use and owned by the engine, so a new engine starts with a store that reads
  // the file again.
  if (!engine.GetService<PreferencesFile>())
    engine.SetService(std::make_shared<PreferencesFile>(Paths::ConfigFolder() / kFileName));
  return engine.GetService<PreferencesFile>();
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  PreferencesFile* file = File();
  std::optional<std::string> value = file ? file->GetString(key) : std::nullopt;
  return value ? *value : std::string(defaultValue);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  PreferencesFile* file = File();
  return file ? file->GetInt(key).value_or(defaultValue) : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (PreferencesFile* file = File()) file->SetString(key, value);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (PreferencesFile* file = File()) file->SetInt(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  PreferencesFile* file = File();
  return file && file->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (PreferencesFile* file = File()) file->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  if (PreferencesFile* file = File()) file->DeleteAll();
}

bool PlayerPrefs::Save() {
  PreferencesFile* file = File();
  if (!file) return false;
  std::string error;
  if (file->Save(&error)) return true;
  Log::Error("preferences: " + error);
  return false;
}

}  // namespace platform
