#include "placement/xml_manager.h"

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
#include "platform/core/game_object.h"
#include "platform/base/log.h"
#include "platform/services/settings.h"
#include "platform/ui/text.h"
#include "storage/data_folder.h"
#include "storage/clock.h"
#include "storage/restore_points.h"
#include "storage/settings.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "storage/world_manager.h"

namespace placement {
namespace {

bool IsSailPart(const std::string& sprite) {
  return sprite == "Sail Bottom Part" || sprite == "Sail Middle Part" || sprite == "Sail Top Part";
}

// The record of a stored item: its own picture, category and order when the
// picture is found, else a Soil Block that keeps the stored name.
std::shared_ptr<Items> StoredRecord(const std::string& name, platform::SpritePtr picture, storage::ItemType type,
                                    int zIndex) {
  if (!picture) {
    auto soil = SoilBlockRecord();
    soil->name = name;
    return soil;
  }
  auto record = std::make_shared<Items>();
  record->name = name;
  record->sprite = std::move(picture);
  record->type = type;
  record->ZIndex = zIndex;
  return record;
}

bool CreateFolder(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec && error) *error = "cannot create " + folder.string() + ": " + ec.message();
  return !ec;
}

bool WriteWorld(const storage::WorldData& world, const std::filesystem::path& file, std::string* error) {
  return CreateFolder(file.parent_path(), error) && platform::WriteFileAtomic(file, storage::EncodeWorld(world), error);
}

// Whether the run shows its frames, so a save may finish while they go on.
bool ShowsFrames() {
  auto* backend = platform::Engine::Current().GetService<platform::Backend>();
  return backend && backend->showsFrames();
}

void CollectPlaced(platform::Transform& parent, storage::SerialList<storage::BlockData>& out) {
  for (int i = 0; i < parent.childCount(); ++i) {
    platform::Transform& child = *parent.GetChild(i);
    auto* placed = child.gameObject().GetComponent<BlockSystem>();
    if (placed && placed->item && !child.gameObject().destroyPending()) {
      platform::Vector3 p = child.position();
      out.Add({child.gameObject().name(), placed->item->spriteName(), placed->item->type, placed->item->ZIndex,
               p.x, p.y, p.z});
    }
    CollectPlaced(child, out);
  }
}

}  // namespace

std::filesystem::path XMLManager::worldFile() const { return storage::DataFolder() / (world + extension); }

void XMLManager::Start() {
  worldManager = storage::WorldManager::Find();
  if (worldManager) world = worldManager->world;
  LoadBlocks();
  if (readable_) InvokeRepeating([this] { AutoSave(); }, kFirstAutoSaveSeconds, kAutoSaveEverySeconds);
}

void XMLManager::OnApplicationQuit() {
  std::string error;
  if (!SaveBlocks(&error)) platform::Log::Error("saving " + world + " on quit failed: " + error);
}

void XMLManager::LoadBlocks() {
  std::filesystem::path file = worldFile();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::string error;
  auto bytes = platform::ReadFile(file, &error);
  if (!bytes) {
    readable_ = false;
    platform::Log::Error("cannot read " + file.string() + ": " + error);
    ShowNotice("This world could not be read, so it is kept as it is and nothing placed here is saved. " + error);
    return;
  }
  auto decoded = storage::DecodeWorld(*bytes);
  if (!decoded) {
    readable_ = false;
    platform::Log::Error(file.string() + ": " + decoded.error());
    ShowNotice("This world could not be read, so it is kept as it is and nothing placed here is saved. " +
               file.filename().string() + ": " + decoded.error());
    return;
  }
  LoadStored(decoded.value());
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
    storage::ItemType type = IsSailPart(entry.sprite) ? storage::ItemType::Backgrounds : entry.type;
    auto record = StoredRecord(entry.name, FindItemSprite(entry.sprite, type), type, entry.zIndex);
    CreatePlacedItem(placement->transform(), record, record->sprite, {entry.x, entry.y, entry.z});
  }
  if (!stored.list.empty()) ApplyBackground(stored.list[0].bg);
}

void XMLManager::LoadCurrent(const storage::WorldData& stored) {
  if (placement) {
    for (const storage::BlockData& data : stored.list) {
      storage::ItemType type = data.type;
      if (type == storage::ItemType::Props && IsSailPart(data.sprite)) type = storage::ItemType::Backgrounds;
      platform::SpritePtr picture = IsCustomName(data.sprite) ? FindCustomSprite(stored.custom.items(), data.sprite)
                                                              : FindItemSprite(data.sprite, type);
      auto record = StoredRecord(data.name, picture, type, data.zIndex);
      CreatePlacedItem(placement->transform(), record, record->sprite, {data.x, data.y, data.z});
    }
  }
  ApplyBackground(stored.bg);
  worldList.customBg = stored.customBg;
  worldList.custom = stored.custom;
  worldList.adsWatched = stored.adsWatched;
}

void XMLManager::GetBlocks() {
  worldList.list.Clear();
  if (placement) CollectPlaced(placement->transform(), worldList.list);
  worldList.bg = background();
}

SaveWorker& XMLManager::saves() {
  if (!saves_) saves_ = std::make_unique<SaveWorker>(platform::WakerOf(platform::Engine::Current()));
  return *saves_;
}

// The gathered item list goes to the job as it is (every save gathers it
// anew); the rest of the record, small, is copied.
SaveWorker::Job XMLManager::SaveJob(std::optional<std::filesystem::path> restorePoint) {
  RenderedThumbnail thumbnail = exporter ? exporter->MakeThumbnail() : RenderedThumbnail{};
  storage::SerialList<storage::BlockData> items = std::move(worldList.list);
  storage::WorldData saved = worldList;
  saved.list = std::move(items);
  return [world = std::move(saved), thumbnail = std::move(thumbnail), file = worldFile(),
          restorePoint = std::move(restorePoint)]() mutable {
    SaveResult result;
    world.tempImg = thumbnail.Encode();
    result.saved = WriteWorld(world, file, &result.error);
    if (result.saved && restorePoint)
      result.saved = WriteWorld(world, *restorePoint, &result.error) &&
                     storage::PruneRestorePoints(restorePoint->parent_path(), storage::kRestorePointsKept, &result.error);
    result.thumbnail = std::move(world.tempImg);
    return result;
  };
}

bool XMLManager::SaveBlocks(std::string* error) {
  if (!readable_) {
    platform::Log::Info("not saving " + world + ": its file could not be read and is kept as it is");
    return true;
  }
  GetBlocks();
  SaveResult result = saves().Wait(saves().Post(SaveJob(std::nullopt)));
  worldList.tempImg = std::move(result.thumbnail);
  if (!result.saved && error) *error = result.error;
  return result.saved;
}

void XMLManager::AutoSave() {
  if (!readable_) return;
  GetBlocks();
  std::filesystem::path point =
      storage::RestorePointFolder() / storage::RestorePointName(world, storage::LocalTime(clock()));
  SaveWorker::Ticket ticket = saves().Post(SaveJob(point));
  if (ShowsFrames())
    StartCoroutine(AwaitAutoSave(ticket));
  else
    ReportAutoSave(saves().Wait(ticket));
}

platform::Routine XMLManager::AwaitAutoSave(SaveWorker::Ticket ticket) {
  std::optional<SaveResult> result;
  // A named awaiter: g++ 12 frees a temporary one that holds a capture twice.
  platform::WaitUntil written{[this, ticket, &result] { return (result = saves().Take(ticket)).has_value(); }};
  co_await written;
  ReportAutoSave(std::move(*result));
}

void XMLManager::ReportAutoSave(SaveResult result) {
  worldList.tempImg = std::move(result.thumbnail);
  if (!result.saved) {
    platform::Log::Error("automatic save of " + world + " failed: " + result.error);
    ShowNotice("Error in saving, screenshort and email me at " +
               platform::Settings::Get(platform::Settings::kSupportEmail) + ". \nError: " + result.error);
    return;
  }
  ShowNotice("Auto Saved");
  StartCoroutine(CloseObj());
}

platform::Routine XMLManager::CloseObj() {
  co_await platform::WaitForSeconds{kNoticeSeconds};
  ShowNotice("");
}

void XMLManager::ShowNotice(const std::string& text) {
  if (autoSave) autoSave->text = text;
}

int XMLManager::background() const { return bg ? bg->currentBackground() : backgroundIndex_; }

void XMLManager::ApplyBackground(int index) {
  backgroundIndex_ = index;
  if (bg) bg->ApplyBackground(index);
}

}  // namespace placement
