/*
 * Finds the user's folders on POSIX systems by trying the environment first, then the account or
 * desktop records, then fixed names under the home folder. The home folder anchors the rest: the
 * config folder defaults to a place inside it, and the config folder in turn holds the file that
 * may name the documents and pictures folders. Nothing is cached or created here, so each call
 * works from the current environment.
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
  if (!value || value[0] != '/') return std::nullopt;
  return std::filesystem::path(value);
}

std::filesystem::path ConfigHome() {
  return AbsoluteEnv("XDG_CONFIG_HOME").value_or(Paths::HomeFolder() / ".config");
}

std::filesystem::path UserDir(const char* key, const char* fallback) {
  if (auto fromEnv = AbsoluteEnv(key)) return *fromEnv;
  const std::filesystem::path home = Paths::HomeFolder();
  if (auto text = ReadTextFile(ConfigHome() / "user-dirs.dirs"))
    if (auto fromFile = Paths::ParseUserDir(*text, key, home)) return *fromFile;
  return home / fallback;
}

}  // namespace

std::filesystem::path Paths::HomeFolder() {
  // An unset, empty or relative HOME falls through to the user database.
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  // The entry belongs to the C library, so its text is copied into the returned path.
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

std::filesystem::path Paths::DocumentsFolder() { return UserDir("XDG_DOCUMENTS_DIR", "Documents"); }

std::filesystem::path Paths::PicturesFolder() { return UserDir("XDG_PICTURES_DIR", "Pictures"); }

std::filesystem::path Paths::PersistentDataFolder() {
  return AbsoluteEnv("XDG_DATA_HOME").value_or(HomeFolder() / ".local/share") / kAppFolder;
}

std::filesystem::path Paths::ConfigFolder() { return ConfigHome() / kAppFolder; }

}  // namespace platform
