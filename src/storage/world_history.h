#pragma once
// A world's history: its restore points listed newest first with the time
// they were written, opened as a new world of their own, or put back in the
// world's place. Nothing is lost by either: a copy never takes the name of
// a world that exists, and a restore first keeps the world's current file as
// a restore point of its own, so the restore can itself be undone.
//
// A restore point that does not decode as a world is damaged: it is listed,
// but neither opened nor restored, and never deleted.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/result.h"
#include "storage/world_folder.h"

namespace storage {

struct RestorePoint {
  std::filesystem::path file;
  // The local time its name carries.
  std::tm time{};
};

// The restore points of `world` in the data folder's "Restore Point" folder,
// newest first in the order they were written (see restore_points.h).
std::vector<RestorePoint> RestorePointsOf(const std::string& world);

// The worlds that have restore points but no world file (deleted, or
// renamed outside the app), the one with the newest point first.
std::vector<std::string> DeletedWorlds();

// "Today 14:05", "Yesterday 09:12" or "3 Dec 2026 18:40", as seen at `now`.
std::string RestorePointLabel(const std::tm& time, const std::tm& now);

// "CASTLE 14-05": the name of a copy of `world` from a restore point of that
// time, before a clash is settled. A world name near the longest allowed is
// shortened (on a whole character) so the copy's name and its number fit.
std::string CopyName(const std::string& world, const std::tm& time);

// The picture stored in a restore point, or `damaged` when it does not
// decode as a world. Reads only that file (safe off the main thread).
WorldThumbnail ReadRestorePointThumbnail(const std::filesystem::path& file);

// Writes the restore point as a new world named by CopyName (a free numbered
// name on a clash). Returns the new world's name, or why nothing was made.
Result<std::string> OpenRestorePointAsCopy(const RestorePoint& point, const std::string& world);

// Puts the restore point in the place of `world`'s file. The current file,
// when there is one, is first written as a new restore point named at `now`
// (see WriteRestorePoint), unless the world's newest
// restore point holds the same world already and so keeps it; when that
// fails, the world is left as it was. Refused while another copy of the app has the world open.
// Returns the restore point that keeps the replaced state (empty when the
// world had no file), or why nothing was changed.
Result<std::filesystem::path> RestoreWorld(const RestorePoint& point, const std::string& world, const std::tm& now);

}  // namespace storage
