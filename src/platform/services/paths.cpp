/*
 * Finds one key's folder in the text of a user-dirs.dirs file. ParseUserDir walks the text line by
 * line, and ExpandUserDirValue turns the value of each matching line into a path. The text and the
 * home folder come from the caller; nothing is read from disk here.
 */
#include "platform/services/paths.h"

namespace platform {
namespace {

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
    // The backslash is dropped and the character after it kept as it is; a single one at the very
    // end stays.
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    unescaped += value[i];
  }
  constexpr std::string_view kHome = "$HOME";
  if (unescaped.starts_with(kHome)) {
    std::string rest = unescaped.substr(kHome.size());
    // Only a slash may follow, so $HOMEwork is refused.
    if (!rest.empty() && rest.front() != '/') return std::nullopt;
    // The leading slash is cut because joining an absolute path would replace home: "/Pics"
    // becomes home/Pics.
    return rest.size() <= 1 ? home : home / rest.substr(1);
  }
  if (unescaped.starts_with('/')) return std::filesystem::path(unescaped);
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> Paths::ParseUserDir(std::string_view fileText, std::string_view key,
                                                         const std::filesystem::path& home) {
  std::optional<std::filesystem::path> found;
  while (!fileText.empty()) {
    std::size_t end = fileText.find('\n');
    std::string_view line = Trim(fileText.substr(0, end));
    // A last line without a newline leaves the text empty, which ends the loop.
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
