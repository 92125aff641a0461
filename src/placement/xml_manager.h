#pragma once
// The keeper of the open world, on "Save Manager". It opens the world the
// menu chose, creates every stored item, and writes the world back when the
// user leaves, when the app quits, and automatically once a minute (each
// automatic save also leaving a restore point).
//
// The items and the thumbnail's pixels are gathered on the main thread; the
// encoding and writing run on the save worker, in order. Saving on leaving
// and on quitting waits for its result. The automatic save does not: its
// notice shows when the worker is done, a frame or a few later, so the
// planner does not stall. A run that shows no frames (tests, scripts,
// command lines) waits for each save at once, so it repeats exactly.
//
// A world file that decodes as neither form is never overwritten: the
// planner opens empty, schedules no automatic save, saves nothing on the way
// out, and says so in the save notice.
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "placement/open_world.h"
#include "placement/save_worker.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "storage/stored_world.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace storage {
class WorldManager;
}

namespace placement {

class ThumbnailSource;
class WorldBackground;

class XMLManager : public platform::Component, public OpenWorld {
 public:
  static constexpr double kFirstAutoSaveSeconds = 15;
  static constexpr double kAutoSaveEverySeconds = 60;
  static constexpr double kNoticeSeconds = 1;

  platform::GameObject* placement = nullptr;
  ThumbnailSource* exporter = nullptr;  // the picture exporter (`export` is a C++ keyword)
  WorldBackground* bg = nullptr;
  platform::Text* autoSave = nullptr;
  std::string world = "world1";
  storage::WorldData worldList;
  storage::WorldManager* worldManager = nullptr;
  std::string extension = ".qrv";
  // The clock that names restore points; tests set their own.
  std::function<std::time_t()> clock = [] { return std::time(nullptr); };

  void Start() override;
  void OnApplicationQuit() override;

  void LoadBlocks();
  // Creates the items of a decoded world and takes over its stored parts.
  void LoadStored(const storage::StoredWorld& stored);
  void GetBlocks();
  // Writes the world file. False (with the reason in `error`) when it could
  // not be written; the old file is then untouched.
  bool SaveBlocks(std::string* error = nullptr);
  bool BeforeQuit() { return SaveBlocks(); }
  void AutoSave();
  platform::Routine CloseObj();

  // Whether the world file could be read (or there was none).
  bool readable() const { return readable_; }
  std::filesystem::path worldFile() const;

  const std::vector<storage::CustomData>& customBlocks() const override { return worldList.custom.items(); }

 private:
  SaveWorker& saves();
  // The job that writes the world as gathered now, and the restore point
  // when there is one.
  SaveWorker::Job SaveJob(std::optional<std::filesystem::path> restorePoint);
  platform::Routine AwaitAutoSave(SaveWorker::Ticket ticket);
  void ReportAutoSave(SaveResult result);
  void LoadConverted(const storage::BlockList& stored);
  void LoadCurrent(const storage::WorldData& stored);
  void ShowNotice(const std::string& text);
  int background() const;
  void ApplyBackground(int index);

  bool readable_ = true;
  int backgroundIndex_ = 0;
  std::unique_ptr<SaveWorker> saves_;
};

}  // namespace placement
