/*
 * Works out the user's folders from the environment, the user-dirs.dirs file and the passwd entry,
 * keeping no state between calls. Documents and pictures go through UserDir, which tries those
 * sources in turn; data and config need only a variable or a default below the home folder. The
 * parsing helpers work on text alone, with the home folder passed in.
 */
#include "platform/services/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/services/atomic_file.h"

namespace platform {
namespace {

// The XDG rules ignore relative values: they would move with the working folder.
std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  // An unset, empty or relative value counts as not given, so the caller moves on to its next
  // source.
  if (!value || value[0] != '/') return std::nullopt;
  return std::filesystem::path(value);
}

std::filesystem::path ConfigHome() {
  return AbsoluteEnv("XDG_CONFIG_HOME").value_or(Paths::HomeFolder() / ".config");
}

std::filesystem::path UserDir(const char* key, const char* fallback) {
  if (auto fromEnv = AbsoluteEnv(key)) return *fromEnv;
  const std::filesystem::path home = Paths::HomeFolder();
  // A file that cannot be read, lacks the key or has an unusable value for it leads to the
  // fallback below.
  if (auto text = ReadTextFile(ConfigHome() / "user-dirs.dirs"))
    if (auto fromFile = Paths::ParseUserDir(*text, key, home)) return *fromFile;
  return home / fallback;
}

// Carriage returns are cut at the end only, which lets files with CRLF line ends parse.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Values are "$HOME/rest" or "/absolute", quoted, with backslash escapes.
std::optional<std::filesystem::path> ExpandUserDirValue(std::string_view value,
                                                        const std::filesystem::path& home) {
  // The size test keeps a lone quote from passing as both the opening and the closing one.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  value = value.substr(1, value.size() - 2);
  std::string unescaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // The backslash is skipped and the character after it taken as it is, so \" gives a quote; a
    // backslash at the very end stays.
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    unescaped += value[i];
  }
  constexpr std::string_view kHome = "$HOME";
  if (unescaped.starts_with(kHome)) {
    std::string rest = unescaped.substr(kHome.size());
    // Refuses names that merely begin with the same letters, such as $HOMEWORK/x.
    if (!rest.empty() && rest.front() != '/') return std::nullopt;
    // The leading slash is dropped because joining an absolute path would replace home:
    // "$HOME/Pics" gives home / "Pics". Both "$HOME" and "$HOME/" give home itself.
    return rest.size() <= 1 ? home : home / rest.substr(1);
  }
  if (unescaped.starts_with('/')) return std::filesystem::path(unescaped);
  return std::nullopt;
}

}  // namespace

std::filesystem::path Paths::HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  // Reached when HOME is unset or not absolute; the root folder is the last resort, so callers get
  // a path in any case.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

std::filesystem::path Paths::DocumentsFolder() { return UserDir("XDG_DOCUMENTS_DIR", "Documents"); }

std::filesystem::path Paths::PicturesFolder() { return UserDir("XDG_PICTURES_DIR", "Pictures"); }

std::filesystem::path Paths::PersistentDataFolder() {
  return AbsoluteEnv("XDG_DATA_HOME").value_or(HomeFolder() / ".local/share") / kAppFolder;
}

std::filesystem::path Paths::ConfigFolder() { return ConfigHome() / kAppFolder; }

std::optional<std::filesystem::path> Paths::ParseUserDir(std::string_view fileText, std::string_view key,
                                                         const std::filesystem::path& home) {
  std::optional<std::filesystem::path> found;
  while (!fileText.empty()) {
    std::size_t end = fileText.find('\n');
    std::string_view line = Trim(fileText.substr(0, end));
    // The last line may lack a newline; the rest then becomes empty, which ends the loop.
    fileText = end == std::string_view::npos ? std::string_view{} : fileText.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || Trim(line.substr(0, eq)) != key) continue;
    // A later line overrides an earlier one, as when the file is sourced.
    found = ExpandUserDirValue(Trim(line.substr(eq + 1)), home);
  }
  return found;
}

}  // namespace platform
