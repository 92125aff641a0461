#pragma once
// Persistent key-value preferences: one JSON object in
// Paths::ConfigFolder()/prefs.json, read on first use and replaced
// atomically by Save.
//
// A file that does not parse reads as empty; it is kept as prefs.json.bad
// before the next Save replaces it, so nothing the user had is lost
// silently. Entries of a type the app does not read (true, 1.5, a list,
// a number beyond int) are left unread and written back as they were,
// unless the app sets or deletes their key.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class PreferencesFile {
 public:
  explicit PreferencesFile(std::filesystem::path path) : path_(std::move(path)) {}

  std::optional<std::string> GetString(std::string_view key);
  std::optional<int> GetInt(std::string_view key);
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file when something changed since it was read or saved.
  bool Save(std::string* error = nullptr);
  const std::filesystem::path& path() const { return path_; }

 private:
  using Value = std::variant<std::string, int>;
  void LoadOnce();
  void Put(std::string_view key, Value value);
  void ForgetUnread(std::string_view key);
  bool KeepCorruptCopy(std::string* error);

  std::filesystem::path path_;
  std::map<std::string, Value, std::less<>> values_;
  // The entries of other types, as their JSON text.
  std::map<std::string, std::string, std::less<>> unread_;
  bool loaded_ = false;
  bool dirty_ = false;
  bool corrupt_ = false;
};

// The current engine's preferences, in the shape the components use.
class PlayerPrefs {
 public:
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();

  static constexpr std::string_view kFileName = "prefs.json";

 private:
  static PreferencesFile* File();
};

}  // namespace platform
