#pragma once
// The keeper of the open world, on "Save Manager". It opens the world the
// menu chose, creates every stored item, and writes the world back when the
// user leaves, when the app quits, and automatically once a minute (each
// automatic save also leaving a restore point).
//
// A world file that decodes as neither form is never overwritten: the
// planner opens empty, schedules no automatic save and says so in a lasting
// banner. A world another run of the app holds open (its lock is taken)
// opens read-only in the same way. Either way the banner offers to save the
// work as a new world, and leaving with changes fails like any failed save,
// so nothing is thrown away unasked.
//
// The items and the thumbnail's pixels are gathered on the main thread; the
// encoding and writing run on the engine's task runner, one save at a time
// in the order they came (a later save never lands before an earlier one),
// each running to its end even when the planner goes. A save that throws
// (out of memory) fails like any other: its notice says so and the world
// stays open. Saving on leaving
// and on quitting waits for its result. The automatic save does not: its
// notice shows when the worker is done, a frame or a few later, so the
// planner does not stall. A run that shows no frames (tests, scripts,
// command lines) waits for each save at once, so it repeats exactly.
//
// The open world's file is locked while the planner has it, and saves write
// through a symbolic link at its name (the user's link into a synced folder
// stays a link). When the save on quitting fails, the world goes to a
// recovery copy in the app's data directory, listed at the next start.
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "placement/open_world.h"
#include "placement/world_hooks.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/task_runner.h"
#include "storage/serial_list.h"
#include "platform/services/file_clock.h"
#include "platform/services/atomic_file.h"
#include "platform/services/file_identity.h"
#include "platform/services/file_lock.h"
#include "storage/stored_world.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace storage {
class WorldManager;
}

namespace placement {

class WorldBackground;

struct SaveResult {
  bool saved = false;
  std::string error;
  std::vector<std::uint8_t> thumbnail;  // the encoded thumbnail the file now holds
  // The items the save was given, handed back (written or not) so that a
  // full world is moved to the save and back rather than copied.
  storage::SerialList<storage::BlockData> items;
  // Why the restore point was not written, when the world file was.
  std::string restorePointError = {};
  // The free name the world was saved under instead, when its file had
  // changed behind the app's back (both files are kept).
  std::string savedAs = {};
};

// What the job of a restore point hands back: why it was not written
// (empty when it was, or when the newest one already holds the world), and
// the gathered items and the thumbnail it was given and drew.
struct RestorePointResult {
  std::string error;
  std::vector<std::uint8_t> thumbnail;
  storage::SerialList<storage::BlockData> items;
};

// Where the saves of the open world write, and which file stood there when
// it was opened or last written. Shared with the queued saves, which run
// one at a time and move it on.
struct SaveTarget {
  std::string world;
  std::filesystem::path file;
  std::optional<platform::FileIdentity> identity;
};

class XMLManager : public platform::Component, public OpenWorld {
 public:
  static constexpr double kFirstAutoSaveSeconds = 15;
  static constexpr double kAutoSaveEverySeconds = 60;
  static constexpr double kNoticeSeconds = 1;
  static constexpr std::string_view kUnreadableBanner =
      "This world file could not be read; your changes will not be saved over it.";
  static constexpr std::string_view kOpenElsewhereBanner =
      "This world is open in another window, so it opened read-only here; your changes will not be saved over it.";

  platform::GameObject* placement = nullptr;
  ThumbnailSource* exporter = nullptr;  // the picture exporter (`export` is a C++ keyword)
  WorldBackground* bg = nullptr;
  platform::Text* autoSave = nullptr;
  platform::Text* worldNameLabel = nullptr;  // the open world's name in the planner
  // The lasting banner over a world that is not saved over, and its button.
  platform::GameObject* banner = nullptr;
  platform::Text* bannerText = nullptr;
  platform::Button* saveAsNewBtn = nullptr;
  std::string world = "world1";
  // The world as last gathered; while a save writes it, the items are the
  // save's, and come back with its result.
  storage::WorldData worldList;
  storage::WorldManager* worldManager = nullptr;
  std::string extension = ".qrv";
  // The clock that names restore points and recovery copies; tests set their own.
  std::function<std::time_t()> clock = [] { return platform::FileClock::Now(); };

  enum class Access {
    Editable,
    Unreadable,     // the file does not decode (or cannot be read)
    OpenElsewhere,  // another run of the app holds the world's lock
  };

  void Start() override;
  // Saves the world, or else writes its recovery copy. When neither can be
  // written, a window the user closed stays open: `onCannotClose` is told
  // why, so the planner can offer to leave without saving.
  bool KeepWorkBeforeQuit(bool canStayOpen) override;
  void OnApplicationQuit() override;
  // The user chose to close without saving: quitting writes nothing more.
  void LeaveUnsaved() { leftUnsaved_ = true; }
  std::function<void(const std::string& error)> onCannotClose;

  void LoadBlocks();
  // Creates the items of a decoded world and takes over its stored parts.
  void LoadStored(const storage::StoredWorld& stored);
  void GetBlocks();
  // Writes the world file. False (with the reason in `error`) when it could
  // not be written; the old file is then untouched. A world that is not
  // saved over succeeds only while nothing was changed.
  bool SaveBlocks(std::string* error = nullptr);
  bool BeforeQuit() { return SaveBlocks(); }
  void AutoSave();
  platform::Routine CloseObj();
  // Writes the work under the first free numbered name and goes on with that
  // world, editable. False (with the reason) when it could not be written.
  bool SaveAsNewWorld(std::string* error = nullptr);
  // Whether saves and restore points finish while frames go on (a run that
  // shows its frames); without a window each is waited for in its frame,
  // so scripted runs repeat exactly.
  static bool WritesOverFrames();
  // Posts a restore point of what the scene holds now (keeping the newest
  // ten), without touching the world file: the items are gathered and the
  // thumbnail taken in this frame; the job draws and encodes it, compares it
  // with the newest restore point and prunes, after the saves before it.
  platform::Task<RestorePointResult> PostRestorePoint();
  // Takes back what the job held. Why it was not written; empty when it was.
  std::string TakeRestorePoint(platform::TaskOutcome<RestorePointResult> outcome);
  // The save notice: what went wrong with the world's files, or "Auto Saved".
  void ShowNotice(const std::string& text);

  // Whether the world file could be read (or there was none).
  bool readable() const { return access_ != Access::Unreadable; }
  Access access() const { return access_; }
  std::filesystem::path worldFile() const;
  // Where the last recovery copy was written, if one was.
  const std::filesystem::path& recoveryCopy() const { return recoveryCopy_; }

  const std::vector<storage::CustomData>& customBlocks() const override { return worldList.custom.items(); }

 private:
  static bool WriteWorld(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string* error,
                         const platform::WriteOptions& options = {});
  // A restore point of `world` named at `time`, unless the newest one of
  // that world holds the same (callable from the save worker).
  static bool WriteNewRestorePoint(const storage::WorldData& world, const std::string& worldName,
                                   const std::tm& time, std::string* error);
  // Posts the save of the world as gathered now with `thumbnail`, and of
  // a restore point of `restorePoint`'s local time when there is one. A
  // world file changed behind the app's back is not written over: the world
  // goes to the first free numbered name instead (SaveResult::savedAs).
  platform::Task<SaveResult> PostSave(TakenThumbnail thumbnail, std::optional<std::tm> restorePoint);
  // The save's result, or its failure as a failed save.
  static SaveResult ResultOf(platform::TaskOutcome<SaveResult> outcome);
  TakenThumbnail TakeThumbnail();
  // Gathers the world and writes it now, waiting for the worker.
  SaveResult SaveAndWait(std::optional<std::tm> restorePoint);
  storage::WorldData GatheredWorldForSave();
  void KeepWritten(SaveResult& result);
  platform::Routine AutoSaveOverFrames(std::tm restorePoint);
  void FollowKeptCopy(const SaveResult& result);
  // The next saves write the world `name`, whose file is the one there now.
  void AimSavesAt(const std::string& name);
  void ReportAutoSave(const SaveResult& result);
  bool TakeLock();
  void Refuse(Access access, const std::string& banner);
  void StartAutoSaves();
  // In the window's title ("CASTLE — Quorvel Tools") and the planner's name label.
  void ShowWorldName();
  bool ChangedSinceLoad();
  bool WriteRecoveryCopy();
  void GatherWithThumbnail();
  bool WriteGatheredRestorePoint(std::string* error) const;
  void LoadConverted(const storage::BlockList& stored);
  void LoadCurrent(const storage::WorldData& stored);
  int background() const;
  void ApplyBackground(int index);

  Access access_ = Access::Editable;
  bool autoSaving_ = false;
  // The last quit asked for was seen to (saved, kept as a recovery copy, or
  // ended from outside), so OnApplicationQuit writes nothing more.
  bool quitHandled_ = false;
  bool leftUnsaved_ = false;
  platform::FileLock lock_;
  std::shared_ptr<SaveTarget> target_ = std::make_shared<SaveTarget>();
  // The items and background as loaded, to tell whether a world that is not
  // saved over was changed.
  storage::SerialList<storage::BlockData> loadedList_;
  int loadedBackground_ = 0;
  std::filesystem::path recoveryCopy_;
  int backgroundIndex_ = 0;
};

}  // namespace placement
