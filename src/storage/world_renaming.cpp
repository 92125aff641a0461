/*
 * Renames or duplicates a world file and reports the outcome in words for the user, with the
 * technical reason going to the log. A rename locks the world, moves its file, and only then
 * brings along what hangs on the old name: the cached thumbnail, the legacy picture and the
 * restore points. The move of the world file decides the result; trouble after it is logged or
 * told as a note, never returned as a failure. A duplicate reads the file whole and writes it
 * under a name that must still be free.
 */
#include "storage/world_renaming.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/base/log.h"
#include "platform/services/application.h"
#include "platform/services/atomic_file.h"
#include "platform/services/file_lock.h"
#include "platform/services/user_words.h"
#include "storage/data_folder.h"
#include "storage/restore_point_order.h"
#include "storage/restore_points.h"
#include "storage/thumbnail_cache.h"
#include "storage/world_folder.h"
#include "storage/world_history.h"

namespace storage {
namespace {

namespace fs = std::filesystem;

// A listed world's name, which may hold any character a file name can, but
// never one that reaches another folder.
bool ListedName(const std::string& world) {
  // A zero byte is refused because system calls end a path there, so the file reached would not be
  // the one named.
  return !world.empty() && world.find('/') == std::string::npos && world.find('\0') == std::string::npos;
}

std::string MoveFailure(const std::string& world, const std::string& name, const std::error_code& ec) {
  // The name was taken after it had been chosen. That is an ordinary clash, so it gets its own
  // text and no log entry.
  if (ec == std::errc::file_exists) return JustTakenText(name);
  platform::Log::Error("cannot rename the world " + world + " to " + name + ": " + ec.message());
  return "The world " + world + " could not be renamed: " + platform::SystemReason(ec.message()) + ".";
}

// Moves each restore point of `world` to the same time under `name`, in
// the order they were written; returns how many stayed, with the reason of
// the last in `error`.
int MoveRestorePoints(const std::string& world, const std::string& name, std::string& error) {
  int stayed = 0;
  std::unordered_map<std::string, std::string> renamed;
  for (const RestorePoint& point : RestorePointsOf(world)) {
    std::error_code ec;
    // Asked anew for each point, since a point moved a turn earlier may have taken the name this
    // one would get.
    const fs::path target = FreeRestorePointPath(RestorePointFolder(), name, point.time);
    if (platform::MoveWithoutReplacing(point.file, target, ec)) {
      // Only points that moved are noted, old file name to new, so the stored order is not changed
      // for files that kept their names.
      renamed.emplace(point.file.filename().string(), target.filename().string());
      continue;
    }
    // One point that cannot move does not hold back the rest; the loop goes on and the caller
    // tells how many stayed.
    ++stayed;
    error = ec.message();
    platform::Log::Error("restore point " + point.file.string() + " keeps its name: " + ec.message());
  }
  // Kept apart from `error` and not counted in the result: the files have moved by now, and only
  // their recorded order is affected.
  std::string unordered;
  if (!RestorePointOrder::Rename(RestorePointFolder(), renamed, &unordered))
    platform::Log::Error("the renamed restore points go by their times: " + unordered);
  return stayed;
}

// A missing temp folder or picture is no error, and a failed move is only logged, so the rename
// succeeds regardless.
void MoveLegacyPicture(const std::string& world, const std::string& name) {
  if (platform::Application::platform() == platform::Platform::IOS) return;
  auto temp = LegacyTempFolder();
  if (!temp) return;
  const fs::path picture = *temp / (world + ".png");
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as a
  // picture and is moved.
  if (!fs::exists(fs::symlink_status(picture, ec))) return;
  if (!platform::MoveWithoutReplacing(picture, *temp / (name + ".png"), ec))
    platform::Log::Error("the old picture " + picture.string() + " keeps its name: " + ec.message());
}

}  // namespace

Result<std::string> RenameWorld(const std::string& world, const std::string& name) {
  using Outcome = Result<std::string>;
  if (!ListedName(world)) return Outcome::Failure("\"" + world + "\" is not the name of a world file.");
  const fs::path file = WorldFilePath(world);
  // Declared at function level so that it is held until the return, over the moves of the picture
  // and the restore points too.
  platform::FileLock lock;
  std::string error;
  // The lock is asked for on the resolved path, while the move below acts on the entry in the
  // world folder.
  switch (lock.Acquire(platform::ResolveLinks(file), &error)) {
    case platform::FileLock::Outcome::HeldElsewhere:
      return Outcome::Failure("The world " + world + " is open in another window, so it was not renamed.");
    case platform::FileLock::Outcome::NoFile:
      return Outcome::Failure("The world " + world + " is gone, so it was not renamed.");
    case platform::FileLock::Outcome::Failed:
      platform::Log::Error("cannot lock " + file.string() + " to rename it: " + error);
      return Outcome::Failure("The world " + world + " could not be renamed: " + platform::SystemReason(error) + ".");
    case platform::FileLock::Outcome::Locked:
      break;
  }
  std::error_code ec;
  // Up to here a failure leaves everything as it was. Past this line the world has its new name,
  // so only Success may be returned.
  if (!platform::MoveWithoutReplacing(file, WorldFilePath(name), ec)) return Outcome::Failure(MoveFailure(world, name, ec));
  platform::Log::Info("world " + world + " renamed to " + name);
  ForgetCachedThumbnail(world);
  MoveLegacyPicture(world, name);
  const int stayed = MoveRestorePoints(world, name, error);
  if (stayed == 0) return Outcome::Success("");
  // With two left behind, the note begins "2 restore points of" and the old name; with one, "1
  // restore point of". `error` holds the reason of the last one.
  return Outcome::Success(std::to_string(stayed) + (stayed == 1 ? " restore point" : " restore points") + " of " +
                          world + " could not follow it to " + name + " (" + platform::SystemReason(error) +
                          "): they stay in the history of " + world + ".");
}

std::optional<std::string> DuplicateWorld(const std::string& world, const std::string& name) {
  if (!ListedName(world)) return "\"" + world + "\" is not the name of a world file.";
  std::string error;
  auto bytes = platform::ReadFile(WorldFilePath(world), &error);
  if (!bytes) {
    platform::Log::Error("cannot read the world " + world + " to duplicate it: " + error);
    return "The world " + world + " could not be read: " + platform::SystemReason(error) + ".";
  }
  platform::FileLock lock;
  platform::WriteOptions once;
  once.lock = &lock;
  // Makes the write itself fail when the name is taken, which leaves no gap between a check and
  // the write.
  once.replace = false;
  const fs::path copy = WorldFilePath(name);
  if (platform::WriteFileAtomic(copy, *bytes, &error, once)) {
    platform::Log::Info("world " + world + " duplicated as " + name);
    return std::nullopt;
  }
  std::error_code ec;
  // The write's error is only text, so a clash is recognised by looking for the file afterwards. A
  // dangling link counts as taken too.
  if (fs::exists(fs::symlink_status(copy, ec))) return JustTakenText(name);
  platform::Log::Error("cannot write the copy " + copy.string() + ": " + error);
  return name + " could not be created: " + platform::SystemReason(error) + ".";
}

}  // namespace storage
