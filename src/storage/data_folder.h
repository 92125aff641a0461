#pragma once
// Where the app keeps its files: the data folder ("Quorvel Tools Data" in
// the documents folder on the desktop, in the app's persistent data folder
// on phones), its sub-folders, and the two places earlier releases used.
// Every part that touches stored files asks here.
#include <filesystem>
#include <optional>
#include <string>

namespace storage {

inline constexpr const char* kDataFolderName = "Quorvel Tools Data";
inline constexpr const char* kCustomFolder = "Custom";
inline constexpr const char* kOldFolder = "old";
inline constexpr const char* kRestorePointFolder = "Restore Point";
inline constexpr const char* kTempFolder = "temp";
// Earlier releases' thumbnails; a different name from "temp".
inline constexpr const char* kLegacyThumbnailFolder = "Temp";

std::filesystem::path DataFolder();
std::filesystem::path CustomFolder();
std::filesystem::path RestorePointFolder();
// The world file of a world name: the data folder, the name and ".qrv".
std::filesystem::path WorldFile(const std::string& world);

// Android only: the folder before the first "Android" of the persistent
// data path, joined with the data folder's name; nullopt elsewhere or when
// the path has no "Android".
std::optional<std::filesystem::path> LegacyDataFolder();
// Where earlier releases kept thumbnails and the per-world temp files:
// the desktop data folder itself, or the legacy Android folder.
std::optional<std::filesystem::path> LegacyLocation();
std::optional<std::filesystem::path> LegacyThumbnail(const std::string& world);
std::optional<std::filesystem::path> LegacyTempPicture(const std::string& world);

}  // namespace storage
