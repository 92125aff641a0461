#pragma once
// Restore points: copies of a world written by the automatic save (and by a
// restore, of the state it replaces) into the data folder's "Restore Point"
// folder, named after the world and the local time. The world's history
// lists them and opens them; see world_history.h.
//
// The keeping rule: ten are kept over all worlds together, but never at the
// cost of a world's last one. First the newest restore point of every world
// that has any is kept, then the newest of the rest until ten are kept. With
// at most ten worlds that stays within ten, and one busy world can push out
// only the older points of the others; with more than ten worlds each keeps
// its newest one. A restore point that does not decode as a world is never
// deleted: the user may still want to look at it by hand.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace storage {

struct WorldData;

inline constexpr int kRestorePointsKept = 10;

// The part of a restore point's name that stands for `world`: the name
// itself, or, for a name too long to leave room for the time stamp (a legacy
// file may bring one of up to 251 bytes, where typed names stop at 235), its
// start followed by "~" and a checksum of the whole name, so that two long
// names with the same start keep restore points of their own.
std::string RestorePointStem(const std::string& world);

// "CASTLE_20240303_140509.qrv" for the world CASTLE at that local time.
std::string RestorePointName(const std::string& world, const std::tm& localTime);

// The stem (see RestorePointStem) of the world a file name of the form
// RestorePointName makes belongs to, or nullopt when the name is not of that
// form.
std::optional<std::string> WorldOfRestorePoint(std::string_view fileName);

// The local time a restore point's name carries (nullopt as above).
std::optional<std::tm> TimeOfRestorePoint(std::string_view fileName);

// The keeping rule on its own: given the world of every restore point,
// newest first, whether each is kept.
std::vector<bool> RestorePointsToKeep(const std::vector<std::string>& worldsNewestFirst, int keep);

// Deletes, by the keeping rule, the world files of `folder` (ordered by
// last-write time) that are not kept; a file whose name is not a restore
// point's counts as a world of its own. Returns false with `error` set when
// the folder cannot be listed or a deletion fails.
bool PruneRestorePoints(const std::filesystem::path& folder, int keep, std::string* error);

// The newest restore point of `world` in `folder` (by last-write time), if
// any: a file named exactly as RestorePointName names it, so the points of
// "CASTLE_2" are never taken for those of "CASTLE".
std::optional<std::filesystem::path> NewestRestorePoint(const std::filesystem::path& folder, const std::string& world);

// Whether `file` decodes as a world that is SameWorld as `world` (a restore
// point of an unchanged world adds no history).
bool HoldsSameWorld(const std::filesystem::path& file, const WorldData& world);

}  // namespace storage
