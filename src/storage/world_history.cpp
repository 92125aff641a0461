/*
 * Lists the restore points kept for each world and brings a chosen one back, either as a new world
 * beside the others or in place of the current one. Points are tied to a world by the stem of its
 * name, so the lookups compare stems, not full names. Both ways back go through ReadPoint, so a
 * point that does not decode is refused before a world file is touched. OpenRestorePointAsCopy
 * leaves the original world alone; RestoreWorld locks it, keeps its current state as a point and
 * only then overwrites it.
 */
#include "storage/world_history.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <system_error>

#include "platform/base/log.h"
#include "platform/render/image_file.h"
#include "platform/services/atomic_file.h"
#include "platform/services/file_lock.h"
#include "storage/data_folder.h"
#include "storage/restore_points.h"
#include "storage/utf8_text.h"
#include "storage/world_decoder.h"

namespace storage {
namespace fs = std::filesystem;
namespace {

// Fixed English names, which do not change with the C locale as those of strftime would.
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Room for the " 14-05" a copy's name adds and a number for a clash.
constexpr std::size_t kCopyNameEndingBytes = 6 + 6;

bool SameDay(const std::tm& a, const std::tm& b) {
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

// mktime brings the fields back into range: 1 March 2023 becomes day 0 of March, then 28 February
// 2023. A tm_isdst of -1 lets it work out summer time for the new day.
std::tm DayBefore(std::tm day) {
  day.tm_mday -= 1;
  day.tm_hour = 12;  // away from a change of summer time
  day.tm_isdst = -1;
  std::mktime(&day);
  return day;
}

std::string HoursMinutes(const std::tm& time, char separator) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d%c%02d", time.tm_hour, separator, time.tm_min);
  return text;
}

// The point's bytes when they decode as a world.
Result<std::vector<std::uint8_t>> ReadPoint(const RestorePoint& point) {
  std::string error;
  auto bytes = platform::ReadFile(point.file, &error);
  if (!bytes) return Result<std::vector<std::uint8_t>>::Failure("The restore point cannot be read: " + error);
  // Decoding serves as the test alone. Callers get the original bytes, so a point comes back byte
  // for byte, without being encoded again.
  if (auto decoded = DecodeWorld(*bytes); !decoded)
    return Result<std::vector<std::uint8_t>>::Failure("The restore point is damaged: " + decoded.error());
  return Result<std::vector<std::uint8_t>>::Success(std::move(*bytes));
}

}  // namespace

std::vector<std::string> DeletedWorlds() {
  // A long name's points carry a shortened stem of it, so worlds are told by their stems.
  std::set<std::string> present;
  for (const std::string& world : WorldsNewestFirst()) present.insert(RestorePointStem(world));
  std::vector<std::string> worlds;
  std::error_code ec;
  for (const fs::path& file : RestorePointsNewestFirst(RestorePointFolder(), ec)) {
    auto world = WorldOfRestorePoint(file.filename().string());
    // Skips files not named as restore points, worlds still present and worlds already listed. The
    // search through the vector keeps the newest-first order: a deleted world stands where its
    // newest point does.
    if (!world || present.count(*world) || std::find(worlds.begin(), worlds.end(), *world) != worlds.end()) continue;
    worlds.push_back(std::move(*world));
  }
  return worlds;
}

std::vector<RestorePoint> RestorePointsOf(const std::string& world) {
  std::vector<RestorePoint> points;
  const std::string stem = RestorePointStem(world);
  std::error_code ec;
  for (fs::path& file : RestorePointsNewestFirst(RestorePointFolder(), ec)) {
    std::string name = file.filename().string();
    // `name` is a copy, so it stays valid when `file` is moved. A name that WorldOfRestorePoint
    // accepts must also have a time that TimeOfRestorePoint can read, since the result is
    // dereferenced unchecked.
    if (WorldOfRestorePoint(name) == stem) points.push_back({std::move(file), *TimeOfRestorePoint(name)});
  }
  return points;
}

// Seen from 1 March 2024, the labels run "Today 09:05", "Yesterday 18:30" for 29 February, and "28
// Feb 2024 18:30" before that. Calendar days count, not hours: at 00:10 a point of 23:50 is
// already yesterday's.
std::string RestorePointLabel(const std::tm& time, const std::tm& now) {
  if (SameDay(time, now)) return "Today " + HoursMinutes(time, ':');
  if (SameDay(time, DayBefore(now))) return "Yesterday " + HoursMinutes(time, ':');
  // tm_year counts from 1900, and the remainder keeps a month out of range inside the table.
  return std::to_string(time.tm_mday) + " " + kMonths[static_cast<std::size_t>(time.tm_mon) % kMonths.size()] + " " +
         std::to_string(time.tm_year + 1900) + " " + HoursMinutes(time, ':');
}

std::string CopyName(const std::string& world, const std::tm& time) {
  // The world's part is cut to 235 - 12 = 223 bytes; " 14-05" makes it 229, which leaves 6 for a
  // number. The dash is there because Windows allows no colon in a file name.
  return ShortenedUtf8(world, kMostWorldNameBytes - kCopyNameEndingBytes) + " " + HoursMinutes(time, '-');
}

WorldThumbnail ReadRestorePointThumbnail(const fs::path& file) {
  WorldThumbnail out;
  std::string error;
  auto bytes = platform::ReadFile(file, &error);
  if (!bytes) {
    out.damaged = true;
    out.problem = error;
    return out;
  }
  // The whole point is decoded, not just its picture, because the item count and the damage mark
  // depend on it.
  auto decoded = DecodeWorld(*bytes);
  if (!decoded) {
    out.damaged = true;
    out.problem = decoded.error();
    return out;
  }
  std::visit([&out](const auto& world) { out.items = world.list.size(); }, decoded.value());
  // Only WorldData has its picture read. One that does not decode leaves the source at None and
  // does not mark the point as damaged.
  if (auto* current = std::get_if<WorldData>(&decoded.value())) {
    if (auto picture = platform::DecodeImage(current->tempImg)) {
      out.source = WorldThumbnail::Source::WorldFile;
      out.picture = std::move(picture);
    }
  }
  return out;
}

Result<std::string> OpenRestorePointAsCopy(const RestorePoint& point, const std::string& world) {
  auto bytes = ReadPoint(point);
  if (!bytes) return Result<std::string>::Failure(bytes.error());
  // A point of CASTLE from 14:05 becomes "CASTLE 14-05", or "CASTLE 14-051" when that name is
  // taken.
  std::string copy = FreeWorldName(CopyName(world, point.time));
  std::error_code ec;
  fs::create_directories(DataFolder(), ec);
  std::string error;
  if (!platform::WriteFileAtomic(WorldFilePath(copy), bytes.value(), &error))
    return Result<std::string>::Failure("The copy " + copy + " could not be written: " + error);
  return Result<std::string>::Success(copy);
}

namespace {

// The restore point that keeps a world's `current` file: its newest one when
// that holds the same world already, else a new one named at `now`; empty,
// with `error` set, when it could not be written.
fs::path KeepCurrentState(const std::vector<std::uint8_t>& current, const std::string& world, const std::tm& now,
                          std::string* error) {
  // A current file that does not decode, or decodes as another world type, leaves `state` null. It
  // cannot be compared, so its raw bytes are kept as a new point.
  auto decoded = DecodeWorld(current);
  const auto* state = decoded ? std::get_if<WorldData>(&decoded.value()) : nullptr;
  if (auto newest = NewestRestorePoint(RestorePointFolder(), world); newest && state && HoldsSameWorld(*newest, *state))
    return *newest;
  std::error_code ec;
  fs::create_directories(RestorePointFolder(), ec);
  return WriteRestorePoint(RestorePointFolder(), world, now, current, error).value_or(fs::path{});
}

}  // namespace

Result<fs::path> RestoreWorld(const RestorePoint& point, const std::string& world, const std::tm& now) {
  using Outcome = Result<fs::path>;
  // Read into memory first, so the pruning at the end may remove even this point's file without
  // harm.
  auto bytes = ReadPoint(point);
  if (!bytes) return Outcome::Failure(bytes.error());
  const fs::path worldFile = WorldFilePath(world);
  std::string error;
  platform::FileLock lock;
  // The link is resolved because the write below goes through it: the lock must be on the file
  // that is replaced.
  switch (lock.Acquire(platform::ResolveLinks(worldFile), &error)) {
    case platform::FileLock::Outcome::HeldElsewhere:
      return Outcome::Failure(world + " is open in another copy of the app; close it there first.");
    case platform::FileLock::Outcome::Failed:
      return Outcome::Failure(world + " could not be locked for the restore: " + error);
    case platform::FileLock::Outcome::Locked:
    // The world is gone, so there is no state to keep, and the write below makes its file anew.
    case platform::FileLock::Outcome::NoFile:
      break;
  }
  fs::path kept;
  if (lock.held()) {
    auto current = platform::ReadFile(worldFile, &error);
    if (!current) return Outcome::Failure("The current state of " + world + " could not be read: " + error);
    // Must succeed before the write, or the state being replaced would be lost.
    kept = KeepCurrentState(*current, world, now, &error);
    if (kept.empty()) return Outcome::Failure("The current state of " + world + " could not be kept: " + error);
  }
  // The lock has been held since before the current state was read, so another run that respects
  // it cannot save in between and lose that save.
  if (!platform::WriteFileAtomic(worldFile, bytes.value(), &error, {platform::LinkPolicy::WriteThrough, &lock}))
    return Outcome::Failure(world + " could not be replaced: " + error);
  // The world is already restored here, so a failed pruning is logged and does not turn the result
  // into a failure.
  if (!PruneRestorePoints(RestorePointFolder(), kRestorePointsKept, &error))
    platform::Log::Error("restore points after restoring " + world + ": " + error);
  // An empty path tells the caller that there was no earlier state to keep.
  return Outcome::Success(kept);
}

}  // namespace storage
