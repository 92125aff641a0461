#include "storage/data_folder.h"

#include "platform/application.h"
#include "platform/paths.h"
#include "storage/settings.h"

namespace storage {

std::filesystem::path DataFolder() {
  std::filesystem::path base =
      platform::Application::IsPhone() ? platform::Application::persistentDataPath() : platform::Paths::DocumentsFolder();
  return base / kDataFolderName;
}

std::filesystem::path CustomFolder() { return DataFolder() / kCustomFolder; }
std::filesystem::path RestorePointFolder() { return DataFolder() / kRestorePointFolder; }

std::filesystem::path WorldFile(const std::string& world) {
  return DataFolder() / (world + std::string(Settings::extension));
}

std::optional<std::filesystem::path> LegacyDataFolder() {
  if (platform::Application::platform() != platform::Platform::Android) return std::nullopt;
  std::string persistent = platform::Application::persistentDataPath().string();
  auto at = persistent.find("Android");
  if (at == std::string::npos) return std::nullopt;
  return std::filesystem::path(persistent.substr(0, at)) / kDataFolderName;
}

std::optional<std::filesystem::path> LegacyLocation() {
  switch (platform::Application::platform()) {
    case platform::Platform::Android: return LegacyDataFolder();
    case platform::Platform::IOS: return std::nullopt;
    case platform::Platform::Desktop: break;
  }
  return platform::Paths::DocumentsFolder() / kDataFolderName;
}

std::optional<std::filesystem::path> LegacyThumbnail(const std::string& world) {
  auto legacy = LegacyLocation();
  if (!legacy) return std::nullopt;
  return *legacy / kLegacyThumbnailFolder / (world + ".png");
}

std::optional<std::filesystem::path> LegacyTempPicture(const std::string& world) {
  auto legacy = LegacyLocation();
  if (!legacy) return std::nullopt;
  return *legacy / kTempFolder / (world + ".png");
}

}  // namespace storage
