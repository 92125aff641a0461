#pragma once
// Restore points: copies of a world written by the automatic save into the
// data folder's "Restore Point" folder, named after the world and the local
// time, ten kept over all worlds together. The app never reads them back;
// they are for the user to copy back by hand.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace storage {

inline constexpr int kRestorePointsKept = 10;

// "CASTLE_20240303_140509.qrv" for the world CASTLE at that local time.
std::string RestorePointName(const std::string& world, const std::tm& localTime);

// Deletes the oldest world files in `folder` (by last-write time) until at
// most `keep` remain. Returns false with `error` set when a deletion fails.
bool PruneRestorePoints(const std::filesystem::path& folder, int keep, std::string* error);

// The newest restore point of `world` in `folder` (by last-write time), if
// any: a file named exactly as RestorePointName names it, so the points of
// "CASTLE_2" are never taken for those of "CASTLE".
std::optional<std::filesystem::path> NewestRestorePoint(const std::filesystem::path& folder, const std::string& world);

}  // namespace storage
