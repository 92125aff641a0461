#include "placement/xml_manager.h"

#include "platform/services/application.h"

#include <stdexcept>
#include <system_error>

#include "placement/custom_sprite.h"
#include "placement/items.h"
#include "placement/placed_item.h"
#include "placement/block_system.h"
#include "placement/world_hooks.h"
#include "platform/services/atomic_file.h"
#include "platform/services/backend.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/core/game_object.h"
#include "platform/base/log.h"
#include "platform/services/file_identity.h"
#include "platform/services/settings.h"
#include "platform/ui/text.h"
#include "storage/data_folder.h"
#include "platform/services/file_clock.h"
#include "storage/restore_points.h"
#include "storage/user_words.h"
#include "storage/utf8_text.h"
#include "storage/settings.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "storage/world_folder.h"
#include "storage/world_manager.h"

namespace placement {
namespace {

// Both loaders move these three pictures to Backgrounds: the converted form from whatever category
// it gives, the current form only from Props.
bool IsSailPart(const std::string& sprite) {
  return sprite == "Sail Bottom Part" || sprite == "Sail Middle Part" || sprite == "Sail Top Part";
}

bool CreateFolder(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec && error) *error = "cannot create " + folder.string() + ": " + ec.message();
  // The result comes from the error code, because create_directories also returns false when the
  // folder already exists.
  return !ec;
}

// Whether the file at the world's name is no longer the one the app opened
// or last wrote: replaced, rewritten, or created where there was none. One
// that is gone is written again; nothing of anyone's is lost by that.
bool ChangedBehindOurBack(const SaveTarget& target) {
  const auto now = platform::FileIdentity::Of(platform::ResolveLinks(target.file));
  return now && now != target.identity;
}

// Turns the save to the first free numbered name, returned.
std::string KeepBoth(SaveTarget& target) {
  target.world = storage::FreeWorldName(target.world);
  target.file = storage::WorldFilePath(target.world);
  target.identity.reset();
  return target.world;
}

// A world file the user linked elsewhere stays linked; the copies the app
// keeps for itself (restore points, recovery copies) replace any link.
platform::WriteOptions WorldFileWrite(platform::FileLock& lock) { return {platform::LinkPolicy::WriteThrough, &lock}; }

}  // namespace

bool XMLManager::WritesOverFrames() {
  auto* backend = platform::Engine::Current().GetService<platform::Backend>();
  return backend && backend->showsFrames();
}

// Built from `world` on each call, so a change of that name redirects the saves that follow; a job
// already made keeps the path it was given.
std::filesystem::path XMLManager::worldFile() const { return storage::DataFolder() / (world + extension); }

void XMLManager::Start() {
  worldManager = storage::WorldManager::Find();
  if (worldManager) world = worldManager->world;
  if (saveAsNewBtn) saveAsNewBtn->onClick.AddListener([this] {
    std::string error;
    if (!SaveAsNewWorld(&error))
      ShowNotice("The world could not be saved as a new world.\nError: " + storage::CouldNotSave(world, error));
  });
  if (banner) banner->SetActive(false);
  ShowWorldName();
  LoadBlocks();
  if (access_ == Access::Editable) StartAutoSaves();
}

void XMLManager::ShowWorldName() {
  const std::string shown = storage::WithVisibleBlanks(world);
  platform::Application::SetWindowTitle(shown);
  if (worldNameLabel) worldNameLabel->text = shown;
}

void XMLManager::StartAutoSaves() {
  // SaveAsNewWorld calls this as well, perhaps for a world already on the schedule; the flag keeps
  // a second timer from starting. The first save is due after 15 seconds, the next after 75, then
  // 135.
  if (autoSaving_) return;
  autoSaving_ = true;
  InvokeRepeating([this] { AutoSave(); }, kFirstAutoSaveSeconds, kAutoSaveEverySeconds);
}

bool XMLManager::KeepWorkBeforeQuit(bool canStayOpen) {
  if (leftUnsaved_) return true;
  std::string error;
  quitHandled_ = SaveBlocks(&error);
  if (quitHandled_) return true;
  platform::Log::Error("saving " + world + " on quit failed: " + error);
  quitHandled_ = WriteRecoveryCopy();
  if (quitHandled_) return true;
  if (!canStayOpen) {
    platform::Log::Error("the app was ended from outside while " + world +
                         " could be written nowhere: the changes since its last save are lost");
    quitHandled_ = true;
  } else if (onCannotClose) {
    onCannotClose(error);
  }
  return false;
}

void XMLManager::OnApplicationQuit() {
  if (quitHandled_ || leftUnsaved_) return;
  std::string error;
  if (SaveBlocks(&error)) return;
  platform::Log::Error("saving " + world + " on quit failed: " + error);
  WriteRecoveryCopy();
}

bool XMLManager::WriteRecoveryCopy() {
  const std::filesystem::path folder = storage::RecoveredFolder();
  const std::filesystem::path copy = storage::FreeRestorePointPath(folder, world, platform::LocalTime(clock()));
  std::string error;
  if (!WriteWorld(copy, storage::EncodeWorld(worldList), &error)) {
    platform::Log::Error("the recovery copy of " + world + " could not be written either: " + error);
    return false;
  }
  recoveryCopy_ = copy;
  platform::Log::Info("kept the unsaved world " + world + " as " + copy.string());
  return true;
}

bool XMLManager::TakeLock() {
  if (worldManager && worldManager->world == world && worldManager->createdLock.held()) {
    lock_ = std::move(worldManager->createdLock);
    return true;
  }
  std::string error;
  switch (lock_.Acquire(platform::ResolveLinks(worldFile()), &error)) {
    case platform::FileLock::Outcome::HeldElsewhere:
      return false;
    case platform::FileLock::Outcome::Failed:
      platform::Log::Error("cannot lock " + worldFile().string() + ": " + error);
      return true;
    default:
      return true;
  }
}

// The text goes to both places because the notice line is reused by later messages, while the
// banner stays until the work is saved as a new world.
void XMLManager::Refuse(Access access, const std::string& text) {
  access_ = access;
  ShowNotice(text);
  if (bannerText) bannerText->text = text;
  if (banner) banner->SetActive(true);
}

void XMLManager::LoadBlocks() {
  AimSavesAt(world);
  std::filesystem::path file = worldFile();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  // The lock first: what another run writes between our reading and our
  // locking (a restore) would otherwise be saved over with what we read.
  const bool locked = TakeLock();
  std::string error;
  auto bytes = platform::ReadFile(file, &error);
  if (!bytes) {
    platform::Log::Error("cannot read " + file.string() + ": " + error);
    lock_.Release();
    Refuse(Access::Unreadable, std::string(kUnreadableBanner));
    return;
  }
  auto decoded = storage::DecodeWorld(*bytes);
  if (!decoded) {
    platform::Log::Error(file.string() + ": " + decoded.error());
    lock_.Release();
    Refuse(Access::Unreadable, std::string(kUnreadableBanner));
    return;
  }
  LoadStored(decoded.value());
  if (!locked) {
    platform::Log::Info(world + " is open in another run of the app; it opens read-only");
    Refuse(Access::OpenElsewhere, std::string(kOpenElsewhereBanner));
  }
  GetBlocks();
  loadedList_ = worldList.list;
  loadedBackground_ = worldList.bg;
}

void XMLManager::LoadStored(const storage::StoredWorld& stored) {
  if (auto* converted = std::get_if<storage::BlockList>(&stored))
    LoadConverted(*converted);
  else
    LoadCurrent(std::get<storage::WorldData>(stored));
}

void XMLManager::LoadConverted(const storage::BlockList& stored) {
  if (!placement) return;
  for (const storage::BlockEntry& entry : stored.list) {
    // The type is settled before the picture is looked up, because the lookup and the record both
    // use it.
    storage::ItemType type = IsSailPart(entry.sprite) ? storage::ItemType::Backgrounds : entry.type;
    auto record = StoredRecord(entry.name, FindItemSprite(entry.sprite, type), type, entry.zIndex);
    CreatePlacedItem(placement->transform(), record, record->sprite, {entry.x, entry.y, entry.z});
  }
  // In this form each entry carries a background, and the first entry's is used. An empty list
  // leaves the background as it was.
  if (!stored.list.empty()) ApplyBackground(stored.list[0].bg);
}

void XMLManager::LoadCurrent(const storage::WorldData& stored) {
  if (placement) {
    StoredPictures pictures(stored.custom.items());
    for (const storage::BlockData& data : stored.list) {
      storage::ItemType type = data.type;
      if (type == storage::ItemType::Props && IsSailPart(data.sprite)) type = storage::ItemType::Backgrounds;
      auto record = StoredRecord(data.name, pictures.Find(data.sprite, type), type, data.zIndex);
      CreatePlacedItem(placement->transform(), record, record->sprite, {data.x, data.y, data.z});
    }
  }
  ApplyBackground(stored.bg);
  // GetBlocks rebuilds only the items and the background. These parts have no other source, so
  // without the copy the next save would write the world without them.
  worldList.customBg = stored.customBg;
  worldList.custom = stored.custom;
  worldList.adsWatched = stored.adsWatched;
}

void XMLManager::GetBlocks() {
  // Cleared first, or each gathering would add the same items again. Without a placement object
  // the list stays empty.
  worldList.list.Clear();
  if (placement) worldList.list.AddAll(PlacedItems(placement->transform()));
  worldList.bg = background();
}

bool XMLManager::ChangedSinceLoad() {
  // Compares contents and not change counters, so rebuilding an equal list is no change. Call
  // GetBlocks first, or this compares an old gathering.
  return worldList.list.items() != loadedList_.items() || worldList.bg != loadedBackground_;
}

bool XMLManager::WriteWorld(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                            std::string* error, const platform::WriteOptions& options) {
  // If the folder cannot be created, nothing is written and `error` keeps the folder's reason.
  return CreateFolder(file.parent_path(), error) && platform::WriteFileAtomic(file, bytes, error, options);
}

bool XMLManager::SaveBlocks(std::string* error) {
  if (access_ != Access::Editable) {
    GetBlocks();
    // An unchanged world has nothing to lose, so leaving it succeeds without a write.
    if (!ChangedSinceLoad()) return true;
    if (error)
      *error = access_ == Access::Unreadable ? "the world file could not be read, so it is not saved over"
                                             : "the world is open in another window, so it is not saved over";
    return false;
  }
  const SaveResult result = SaveAndWait(std::nullopt);
  if (!result.saved && error) *error = result.error;
  return result.saved;
}

SaveResult XMLManager::SaveAndWait(std::optional<std::tm> restorePoint) {
  GetBlocks();
  SaveResult result = ResultOf(PostSave(TakeThumbnail(), restorePoint).Wait());
  KeepWritten(result);
  return result;
}

// A save that failed by throwing took the gathered items with it; the next
// save gathers them again from the scene.
void XMLManager::KeepWritten(SaveResult& result) {
  worldList.tempImg = std::move(result.thumbnail);
  worldList.list = std::move(result.items);
  if (!result.savedAs.empty()) FollowKeptCopy(result);
}

// Both files stay: the one that took our world's place, and ours under its
// new name, which the planner goes on with (the lock went with it).
void XMLManager::FollowKeptCopy(const SaveResult& result) {
  const std::string replaced = world;
  world = result.savedAs;
  if (worldManager) worldManager->world = world;
  platform::Log::Error(replaced + ".qrv was changed outside the app since it was opened; the world is saved as " +
                       world + ".qrv and both are kept");
  ShowNotice(replaced + " was changed outside the app, so this world was saved as " + world + " and both are kept.");
}

void XMLManager::AimSavesAt(const std::string& name) {
  target_->world = name;
  target_->file = storage::WorldFilePath(name);
  target_->identity = platform::FileIdentity::Of(platform::ResolveLinks(target_->file));
}

SaveResult XMLManager::ResultOf(platform::TaskOutcome<SaveResult> outcome) {
  if (outcome.ok()) return std::move(*outcome.value);
  SaveResult failed;
  failed.error = outcome.failure;
  return failed;
}

// The job holds its own copy of the world, but for the gathered items, which
// it is given and hands back, and the old thumbnail, which it replaces. It
// touches nothing else but the lock, which nothing else uses while saves
// are queued. Saves of every world share one lane: a save on leaving lands
// after the automatic save before it.
platform::Task<SaveResult> XMLManager::PostSave(TakenThumbnail thumbnail, std::optional<std::tm> restorePoint) {
  if (target_->file.empty()) AimSavesAt(world);
  auto save = [world = GatheredWorldForSave(), thumbnail = std::move(thumbnail), target = target_,
               options = WorldFileWrite(lock_), restorePoint]() mutable {
    SaveResult result;
    world.tempImg = thumbnail.Encode();
    if (ChangedBehindOurBack(*target)) result.savedAs = KeepBoth(*target);
    result.saved = WriteWorld(target->file, storage::EncodeWorld(world), &result.error, options);
    if (result.saved) target->identity = platform::FileIdentity::Of(platform::ResolveLinks(target->file));
    if (result.saved && restorePoint)
      WriteNewRestorePoint(world, target->world, *restorePoint, &result.restorePointError);
    result.thumbnail = std::move(world.tempImg);
    result.items = std::move(world.list);
    return result;
  };
  return platform::Engine::Current().tasks.Post(std::move(save), {}, {.lane = "world saves", .runToEnd = true});
}

TakenThumbnail XMLManager::TakeThumbnail() { return exporter ? exporter->MakeThumbnail() : TakenThumbnail{}; }

storage::WorldData XMLManager::GatheredWorldForSave() {
  // The items and the old thumbnail are set aside so that copying worldList does not copy them.
  // The items then go to the job and the old thumbnail back to worldList, where it stays until
  // KeepWritten replaces it. Until then worldList has no items.
  storage::SerialList<storage::BlockData> items = std::move(worldList.list);
  std::vector<std::uint8_t> oldThumbnail = std::move(worldList.tempImg);
  storage::WorldData world = worldList;
  world.list = std::move(items);
  worldList.tempImg = std::move(oldThumbnail);
  return world;
}

bool XMLManager::SaveAsNewWorld(std::string* error) {
  const std::string name = storage::FreeWorldName(world);
  if (auto refused = storage::RefusedWorldName(name)) {
    if (error) *error = *refused;
    return false;
  }
  GatherWithThumbnail();
  platform::FileLock lock;
  if (!WriteWorld(storage::WorldFilePath(name), storage::EncodeWorld(worldList), error, WorldFileWrite(lock)))
    return false;
  world = name;
  if (worldManager) worldManager->world = name;
  lock_ = std::move(lock);
  AimSavesAt(name);
  access_ = Access::Editable;
  if (banner) banner->SetActive(false);
  ShowWorldName();
  ShowNotice("Saved as the new world " + name);
  StartCoroutine(CloseObj());
  StartAutoSaves();
  return true;
}

void XMLManager::AutoSave() {
  if (access_ != Access::Editable) {
    SaveResult result;
    result.saved = SaveBlocks(&result.error);
    if (result.saved) WriteGatheredRestorePoint(&result.restorePointError);
    return ReportAutoSave(result);
  }
  const std::tm restorePoint = platform::LocalTime(clock());
  if (WritesOverFrames()) {
    StartCoroutine(AutoSaveOverFrames(restorePoint));
    return;
  }
  ReportAutoSave(SaveAndWait(restorePoint));
}

// The thumbnail is taken in one frame and the items gathered in the next,
// so no frame carries both; the items are the later, so the file holds the
// newest world. A save in between (leaving, quitting) gathers and writes
// on its own, and this one then writes the same world or a newer one.
platform::Routine XMLManager::AutoSaveOverFrames(std::tm restorePoint) {
  TakenThumbnail thumbnail = TakeThumbnail();
  co_await platform::NextFrame{};
  GetBlocks();
  platform::Task<SaveResult> save = PostSave(std::move(thumbnail), restorePoint);
  // A named awaiter: g++ 12 frees a temporary one that holds a capture twice.
  platform::WaitForTask written{save};
  co_await written;
  SaveResult result = ResultOf(*save.Take());
  KeepWritten(result);
  ReportAutoSave(result);
}

void XMLManager::ReportAutoSave(const SaveResult& result) {
  if (!result.saved) {
    platform::Log::Error("automatic save of " + world + " failed: " + result.error);
    ShowNotice("Error in saving, screenshort and email me at " +
               platform::Settings::Get(platform::Settings::kSupportEmail) +
               ". \nError: " + storage::CouldNotSave(world, result.error));
    return;
  }
  if (!result.savedAs.empty()) return;  // its notice stays
  if (!result.restorePointError.empty()) {
    platform::Log::Error("automatic save of " + world + ": the world was written, its restore point not: " +
                         result.restorePointError);
    ShowNotice(storage::RestorePointNotWritten(world, result.restorePointError));
    return;
  }
  ShowNotice("Auto Saved");
  StartCoroutine(CloseObj());
}

void XMLManager::GatherWithThumbnail() {
  GetBlocks();
  // Encodes at once on the calling thread, for the callers that write without the worker.
  worldList.tempImg = TakeThumbnail().Encode();
}

// Like a save, the job holds its own copy of the world but for the items,
// which it is given and hands back, and touches nothing else.
platform::Task<RestorePointResult> XMLManager::PostRestorePoint() {
  GetBlocks();
  auto write = [thumbnail = TakeThumbnail(), world = GatheredWorldForSave(), name = this->world,
                time = platform::LocalTime(clock())]() mutable {
    RestorePointResult result;
    world.tempImg = thumbnail.Encode();
    if (!WriteNewRestorePoint(world, name, time, &result.error) && result.error.empty())
      result.error = "the restore point could not be written";
    result.thumbnail = std::move(world.tempImg);
    result.items = std::move(world.list);
    return result;
  };
  return platform::Engine::Current().tasks.Post(std::move(write), {}, {.lane = "world saves", .runToEnd = true});
}

// A job that threw took the gathered items with it; the next save gathers
// them again from the scene.
std::string XMLManager::TakeRestorePoint(platform::TaskOutcome<RestorePointResult> outcome) {
  if (!outcome.ok()) return outcome.failure;
  worldList.tempImg = std::move(outcome.value->thumbnail);
  worldList.list = std::move(outcome.value->items);
  return std::move(outcome.value->error);
}

bool XMLManager::WriteNewRestorePoint(const storage::WorldData& world, const std::string& worldName,
                                      const std::tm& time, std::string* error) {
  std::filesystem::path points = storage::RestorePointFolder();
  // An idle world would fill every restore point with the same world and push out every earlier state.
  if (auto newest = storage::NewestRestorePoint(points, worldName); newest && storage::HoldsSameWorld(*newest, world)) {
    platform::Log::Info("no new restore point of " + worldName + ": it is the same as " + newest->filename().string());
    return true;
  }
  return CreateFolder(points, error) &&
         storage::WriteRestorePoint(points, worldName, time, storage::EncodeWorld(world), error) &&
         storage::PruneRestorePoints(points, storage::kRestorePointsKept, error);
}

bool XMLManager::WriteGatheredRestorePoint(std::string* error) const {
  return WriteNewRestorePoint(worldList, world, platform::LocalTime(clock()), error);
}

platform::Routine XMLManager::CloseObj() {
  co_await platform::WaitForSeconds{kNoticeSeconds};
  ShowNotice("");
}

void XMLManager::ShowNotice(const std::string& text) {
  if (autoSave) autoSave->text = text;
}

// The background changer's own value wins when there is one; otherwise the index last applied is
// what gets saved.
int XMLManager::background() const { return bg ? bg->currentBackground() : backgroundIndex_; }

void XMLManager::ApplyBackground(int index) {
  backgroundIndex_ = index;
  if (bg) bg->ApplyBackground(index);
}

}  // namespace placement
