#pragma once
// Where the app keeps its files. On Android and iOS the data folder lies in
// the app's persistent data folder, elsewhere in the user's documents
// folder; it is asked for each time, so the platform may change between
// calls (tests switch it). Nothing here creates a folder.
//
// Earlier releases kept data in other places that the app still reads and
// tidies: on Android the legacy data folder, and on Android and desktop the
// legacy thumbnails ("Temp") and the legacy "temp" folder. iOS has none.
#include <filesystem>
#include <optional>
#include <string_view>

namespace storage {

inline constexpr std::string_view kDataFolderName = "Quorvel Tools Data";

std::filesystem::path DataFolder();
std::filesystem::path CustomFolder();
std::filesystem::path OldFolder();
std::filesystem::path RestorePointFolder();
std::filesystem::path TempFolder();

// The world file of a world name: the name and ".qrv", directly in the data
// folder. The name is used as it is; callers check names typed by the user.
std::filesystem::path WorldFilePath(std::string_view world);

// Android only: the part of the persistent data folder before its first
// "Android", joined with the data folder's name; none if there is no "Android".
std::optional<std::filesystem::path> LegacyDataFolder();
// The legacy thumbnails: a "<world>.png" per world.
std::optional<std::filesystem::path> LegacyThumbnailFolder();
// Where a world's legacy "<world>.png" is deleted with the world.
std::optional<std::filesystem::path> LegacyTempFolder();

}  // namespace storage
