/*
 * Builds the paths of the app's folders from the platform's base folders, choosing by platform on
 * each call and keeping no state. The current folders hang off DataFolder, so a change there moves
 * them all. The legacy thumbnail and temp folders go through LegacyLocation, where an empty
 * optional means there is no such place.
 */
#include "storage/data_folder.h"

#include <string>

#include "platform/services/application.h"
#include "platform/services/paths.h"
#include "storage/settings.h"

namespace storage {
namespace {

using platform::Application;
using platform::Platform;

// The documents-based location serves as data folder on desktop and as
// legacy location there too.
std::filesystem::path DocumentsDataFolder() { return platform::Paths::DocumentsFolder() / kDataFolderName; }

// Android can still yield nothing here, when its path has no usable prefix; the default case
// reuses the current documents-based folder.
std::optional<std::filesystem::path> LegacyLocation() {
  switch (Application::platform()) {
    case Platform::Android:
      return LegacyDataFolder();
    case Platform::IOS:
      return std::nullopt;
    default:
      return DocumentsDataFolder();
  }
}

std::optional<std::filesystem::path> InLegacyLocation(std::string_view folder) {
  auto location = LegacyLocation();
  if (!location) return std::nullopt;
  return *location / folder;
}

}  // namespace

std::filesystem::path DataFolder() {
  if (Application::IsPhone()) return platform::Paths::PersistentDataFolder() / kDataFolderName;
  return DocumentsDataFolder();
}

std::filesystem::path CustomFolder() { return DataFolder() / "Custom"; }
std::filesystem::path OldFolder() { return DataFolder() / "old"; }
std::filesystem::path RestorePointFolder() { return DataFolder() / "Restore Point"; }
std::filesystem::path TempFolder() { return DataFolder() / "temp"; }

std::filesystem::path WorldFilePath(std::string_view world) {
  return DataFolder() / (std::string(world) + std::string(Settings::extension));
}

std::optional<std::filesystem::path> LegacyDataFolder() {
  if (Application::platform() != Platform::Android) return std::nullopt;
  std::string persistent = platform::Paths::PersistentDataFolder().string();
  // For /storage/emulated/0/Android/data/app/files the prefix is /storage/emulated/0/; the slash
  // added below doubles its last one, and lexically_normal folds the two together.
  auto android = persistent.find("Android");
  if (android == std::string::npos) return std::nullopt;
  // Joined as text, as earlier releases did: a prefix that is empty gives a folder at the root.
  return std::filesystem::path(persistent.substr(0, android) + "/" + std::string(kDataFolderName)).lexically_normal();
}

// Temp and temp differ only in case, so where the file system ignores case both paths lead to the
// same folder.
std::optional<std::filesystem::path> LegacyThumbnailFolder() { return InLegacyLocation("Temp"); }
std::optional<std::filesystem::path> LegacyTempFolder() { return InLegacyLocation("temp"); }

}  // namespace storage
