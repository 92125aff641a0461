#include "platform/services/paths.h"

#include <windows.h>
// windows.h first: the shell's header needs its types.
#include <shlobj.h>

#include <cwchar>

namespace platform {
namespace {

std::optional<std::filesystem::path> KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR found = nullptr;
  std::optional<std::filesystem::path> folder;
  if (::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &found) == S_OK) folder = std::filesystem::path(found);
  ::CoTaskMemFree(found);
  return folder;
}

// An environment variable naming an absolute folder, read as UTF-16.
std::optional<std::filesystem::path> AbsoluteEnv(const wchar_t* name) {
  const wchar_t* value = ::_wgetenv(name);
  if (!value || !*value) return std::nullopt;
  std::filesystem::path folder(value);
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

// A run given a USERPROFILE of its own (a portable setup, a test) keeps
// every folder under it, as HOME moves them on other systems; otherwise the
// folders are the ones the system knows, wherever the user moved them.
std::optional<std::filesystem::path> MovedProfile() {
  const auto fromEnv = AbsoluteEnv(L"USERPROFILE");
  const auto known = KnownFolder(FOLDERID_Profile);
  if (!fromEnv || (known && fromEnv->lexically_normal() == known->lexically_normal())) return std::nullopt;
  return fromEnv;
}

std::filesystem::path UserFolder(REFKNOWNFOLDERID id, const char* underProfile) {
  if (auto moved = MovedProfile()) return *moved / underProfile;
  if (auto known = KnownFolder(id)) return *known;
  return Paths::HomeFolder() / underProfile;
}

}  // namespace

std::filesystem::path Paths::HomeFolder() {
  if (auto fromEnv = AbsoluteEnv(L"USERPROFILE")) return *fromEnv;
  return KnownFolder(FOLDERID_Profile).value_or(std::filesystem::path(L"C:\\"));
}

std::filesystem::path Paths::DocumentsFolder() { return UserFolder(FOLDERID_Documents, "Documents"); }

std::filesystem::path Paths::PicturesFolder() { return UserFolder(FOLDERID_Pictures, "Pictures"); }

// Worlds and caches stay on this machine (AppData\Local); settings roam
// with the user (AppData\Roaming).
std::filesystem::path Paths::PersistentDataFolder() {
  return UserFolder(FOLDERID_LocalAppData, "AppData/Local") / kAppFolder;
}

std::filesystem::path Paths::ConfigFolder() { return UserFolder(FOLDERID_RoamingAppData, "AppData/Roaming") / kAppFolder; }

}  // namespace platform
