#pragma once
// Restore points: copies of a world written by the automatic save (and by a
// restore, of the state it replaces) into the data folder's "Restore Point"
// folder, named after the world and the local time. The world's history
// lists them and opens them; see world_history.h.
//
// Newest and oldest go by the order in which the app wrote them (see
// restore_point_order.h), not by the clock: a clock set back or forward
// neither reorders a world's history nor makes its new points look old to
// the keeping rule. Points the record does not name (written before it
// existed, or copied in by hand) come before all it names, ordered by the
// time in their names (or, for other names, their time of last write).
// A new point never takes the name of an earlier one.
//
// The keeping rule: ten are kept over all worlds together, but never at the
// cost of a world's last one. First the newest restore point of every world
// that has any is kept, then the newest of the rest until ten are kept. With
// at most ten worlds that stays within ten, and one busy world can push out
// only the older points of the others; with more than ten worlds each keeps
// its newest one. A restore point that does not decode as a world is never
// deleted: the user may still want to look at it by hand.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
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

// The world files of `folder` (names ending ".qrv"), newest first in the
// order told above; `ec` is set when the folder cannot be listed.
std::vector<std::filesystem::path> RestorePointsNewestFirst(const std::filesystem::path& folder, std::error_code& ec);

// `folder`'s file named by RestorePointName for `world` at `localTime`, or a
// second later while that name is taken.
std::filesystem::path FreeRestorePointPath(const std::filesystem::path& folder, const std::string& world,
                                           std::tm localTime);

// Writes `bytes` as a new restore point of `world` named at `localTime` (or
// later, see FreeRestorePointPath), never over another file, and records it
// as the newest. Returns its path, or nullopt with `error` set when it could
// not be written or recorded (then it is not left behind either).
std::optional<std::filesystem::path> WriteRestorePoint(const std::filesystem::path& folder, const std::string& world,
                                                       const std::tm& localTime, std::span<const std::uint8_t> bytes,
                                                       std::string* error);

// The keeping rule on its own: given the world of every restore point,
// newest first, whether each is kept.
std::vector<bool> RestorePointsToKeep(const std::vector<std::string>& worldsNewestFirst, int keep);

// Deletes, by the keeping rule, the world files of `folder` that are not kept; a file whose name is not a restore
// point's counts as a world of its own. Returns false with `error` set when
// the folder cannot be listed or a deletion fails.
bool PruneRestorePoints(const std::filesystem::path& folder, int keep, std::string* error);

// The newest restore point of `world` in `folder`, if any: a file named exactly as RestorePointName names it, so the points of
// "CASTLE_2" are never taken for those of "CASTLE".
std::optional<std::filesystem::path> NewestRestorePoint(const std::filesystem::path& folder, const std::string& world);

// Whether `file` decodes as a world that is SameWorld as `world` (a restore
// point of an unchanged world adds no history).
bool HoldsSameWorld(const std::filesystem::path& file, const WorldData& world);

}  // namespace storage
