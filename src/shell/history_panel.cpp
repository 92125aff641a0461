/*
 * Open builds one row per restore point with its buttons off and asks the thumbnail loader to read
 * each file; Update collects the finished reads and either enables a row or marks it damaged. The
 * buttons pass a row's index into rows_: AskRestore stores it in restoring_, and ConfirmRestore
 * acts on it and lists the points anew. OpenAsCopy instead closes the panel and hands the new
 * world to the menu's planner load. An error from either storage operation goes to the status line
 * and leaves the panel open.
 */
#include "shell/history_panel.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/menu.h"
#include "shell/planner_slot.h"
#include "shell/world_list.h"
#include "platform/services/file_clock.h"
#include "storage/restore_points.h"
#include "storage/world_manager.h"
#include "storage/utf8_text.h"

namespace shell {
namespace {

constexpr const char* kChecking = "Checking...";
constexpr const char* kDamaged = "Damaged: it cannot be opened or restored.";

std::string ItemCount(std::size_t items) {
  if (items == 0) return "Empty world";
  return std::to_string(items) + (items == 1 ? " item" : " items");
}

void SetText(platform::Text* text, const std::string& value) {
  if (text) text->text = value;
}

// A row's picture place in pixels; before the panel is laid out, its size at
// the design's screen size, twice over for sharp screens.
platform::PixelSize PictureBox(const HistoryPanel::Row& row) {
  constexpr platform::PixelSize kDesignBox = {256, 192};
  // A row without a picture gets an empty rectangle here and so falls back to the design size too.
  platform::Rect place = row.picture ? row.picture->rectTransform()->ScreenRect() : platform::Rect{};
  if (place.width < 1 || place.height < 1) return kDesignBox;
  // Rounded up so that the picture is never asked for smaller than its place: 200.3 by 150 pixels
  // asks for 201 by 150.
  return {int(std::ceil(place.width)), int(std::ceil(place.height))};
}

void SetUsable(const HistoryPanel::Row& row, bool usable) {
  if (row.openCopyBtn) row.openCopyBtn->set_interactable(usable);
  if (row.restoreBtn) row.restoreBtn->set_interactable(usable);
}

}  // namespace

void HistoryPanel::Start() {
  // Both this and the menu may stay null when the scene has no such object; each later use checks
  // for that.
  worldManager = storage::WorldManager::Find();
  if (auto* middle = platform::GameObject::Find(Menu::kObjectName)) menu = middle->GetComponent<Menu>();
  if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
  if (confirmYesBtn) confirmYesBtn->onClick.AddListener([this] { ConfirmRestore(); });
  if (confirmNoBtn) confirmNoBtn->onClick.AddListener([this] { CancelRestore(); });
}

void HistoryPanel::Update() {
  for (ShownPoint& shown : rows_) {
    if (!shown.pending) continue;
    // Take gives nothing while the file is still being read, so the row is tried again next frame.
    auto read = ThumbnailLoader::Current().Take(*shown.pending);
    if (!read) continue;
    // The ticket is dropped once its result is taken, so Update does not ask for it again and
    // ClearRows does not forget it.
    shown.pending.reset();
    ShowRead(shown, std::move(*read));
  }
}

void HistoryPanel::Open(const std::string& world) {
  world_ = world;
  SetText(heading, "History of " + storage::WithVisibleBlanks(world));
  SetText(status, "");
  if (confirm) confirm->SetActive(false);
  // The index belongs to the rows about to be replaced; kept, it could point at a restore point of
  // another world.
  restoring_.reset();
  ListPoints();
  if (panel) panel->SetActive(true);
}

void HistoryPanel::Close() {
  if (confirm) confirm->SetActive(false);
  restoring_.reset();
  ClearRows();
  if (panel) panel->SetActive(false);
}

// False also for an index out of range and for a row whose read has not finished, so false does
// not mean the file is good.
bool HistoryPanel::damaged(std::size_t index) const { return index < rows_.size() && rows_[index].damaged; }

// Replaces all rows with the current restore points. The status line is left alone, so the callers
// decide what it says.
void HistoryPanel::ListPoints() {
  ClearRows();
  std::vector<storage::RestorePoint> points = storage::RestorePointsOf(world_);
  if (emptyText) emptyText->SetActive(points.empty());
  if (!rowTemplate || !list) return;
  rows_.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The point is moved out of the vector, so from here on it must be read through shown.point.
    ShownPoint shown{std::move(points[i]), rowTemplate(*list), std::nullopt, false};
    SetText(shown.row.time, Label(shown.point));
    SetText(shown.row.state, kChecking);
    SetUsable(shown.row, false);
    // The listeners capture the index and not the row, because the row is moved into rows_ below.
    // The index fits since rows_ starts empty and each pass adds exactly one row: the third point
    // gets i = 2 and lands in rows_[2].
    if (shown.row.openCopyBtn) shown.row.openCopyBtn->onClick.AddListener([this, i] { OpenAsCopy(i); });
    if (shown.row.restoreBtn) shown.row.restoreBtn->onClick.AddListener([this, i] { AskRestore(i); });
    shown.pending = ThumbnailLoader::Current().RequestRestorePoint(shown.point.file, PictureBox(shown.row));
    rows_.push_back(std::move(shown));
  }
}

void HistoryPanel::ClearRows() {
  for (ShownPoint& shown : rows_) {
    // A ticket is held only by its row, so an unfinished read has to be given up before the rows
    // are erased.
    if (shown.pending) ThumbnailLoader::Current().Forget(*shown.pending);
    if (shown.row.object) platform::Destroy(shown.row.object);
  }
  rows_.clear();
}

void HistoryPanel::ShowRead(ShownPoint& shown, storage::WorldThumbnail read) {
  shown.damaged = read.damaged;
  if (read.damaged) {
    platform::Log::Error("restore point " + shown.point.file.string() + " is damaged: " + read.problem);
    SetText(shown.row.state, kDamaged);
    if (shown.row.state) shown.row.state->color = damagedColor;
    // Returning here leaves the buttons off, as ListPoints made them.
    return;
  }
  SetText(shown.row.state, ItemCount(read.items));
  // Enabled before the picture is looked at: a sound restore point without a picture can still be
  // opened or restored.
  SetUsable(shown.row, true);
  if (!read.picture || !shown.row.picture) return;
  auto texture = std::make_shared<platform::Texture>(std::move(*read.picture));
  // Point filtering keeps the pixels hard-edged when the picture is scaled, where smoothing would
  // blur them.
  texture->filterMode = platform::FilterMode::Point;
  shown.row.picture->sprite =
      platform::Sprite::Create(std::move(texture), 100, {0.5f, 0.5f}, shown.point.file.filename().string());
  shown.row.picture->color = platform::Color::White();
}

std::string HistoryPanel::Label(const storage::RestorePoint& point) const {
  return storage::RestorePointLabel(point.time, platform::LocalTime(clock()));
}

void HistoryPanel::OpenAsCopy(std::size_t index) {
  if (index >= rows_.size() || rows_[index].damaged) return;
  auto copy = storage::OpenRestorePointAsCopy(rows_[index].point, world_);
  if (!copy) {
    SetText(status, copy.error());
    return;
  }
  platform::Log::Info("restore point " + rows_[index].point.file.string() + " opened as " + copy.value());
  // Close empties rows_, so index is of no use after it; the log line above has to come first. The
  // new world's name lives on in copy.
  Close();
  // The name is set before the load starts, so the planner scene finds it in place.
  if (worldManager) worldManager->world = copy.value();
  if (menu) menu->LoadPlannerClick();
}

// Only remembers the row and puts the question; no file is changed until ConfirmRestore.
void HistoryPanel::AskRestore(std::size_t index) {
  if (index >= rows_.size() || rows_[index].damaged) return;
  restoring_ = index;
  // A deleted world has no current state to keep.
  const std::string shown = storage::WithVisibleBlanks(world_);
  if (storage::WorldExists(world_))
    SetText(confirmText, "Replace " + shown + " with its state of " + Label(rows_[index].point) +
                             "?\nIts current state is kept as a restore point.");
  else
    SetText(confirmText, "Bring " + shown + " back as it was " + Label(rows_[index].point) + "?");
  if (confirm) confirm->SetActive(true);
}

void HistoryPanel::CancelRestore() {
  restoring_.reset();
  if (confirm) confirm->SetActive(false);
}

void HistoryPanel::ConfirmRestore() {
  if (confirm) confirm->SetActive(false);
  if (!restoring_ || *restoring_ >= rows_.size()) return;
  // A copy and not a reference, because ListPoints below destroys the rows while the message still
  // needs the point's time.
  storage::RestorePoint point = rows_[*restoring_].point;
  // Cleared before the restore, so that a second confirmation without a new question does nothing.
  restoring_.reset();
  auto kept = storage::RestoreWorld(point, world_, platform::LocalTime(clock()));
  if (!kept) {
    SetText(status, kept.error());
    return;
  }
  // Listed again because the replaced state may now be a restore point of its own.
  ListPoints();
  std::string message = storage::WithVisibleBlanks(world_) + " was restored to " + Label(point) + ".";
  // The value is the path of the kept state, empty when there was none to keep. Its time is read
  // back from the file name; if that gives no time, the sentence is left out.
  if (!kept.value().empty()) {
    auto keptTime = storage::TimeOfRestorePoint(kept.value().filename().string());
    if (keptTime) message += " The state it replaced is kept as " + Label({kept.value(), *keptTime}) + ".";
  }
  SetText(status, message);
  RefreshWorldEntry();
}

// A world brought back from its restore points gets its entry again.
void HistoryPanel::RefreshWorldEntry() {
  if (!menu || !menu->grid) return;
  if (auto* worlds = menu->worldList) {
    const auto& listed = worlds->worlds();
    if (std::find(listed.begin(), listed.end(), world_) == listed.end()) {
      // Show builds the list from storage again, so the entry's picture needs no separate reload.
      worlds->Show(storage::WorldsNewestFirst());
      return;
    }
  }
  for (int i = 0; i < menu->grid->childCount(); ++i) {
    auto& entry = menu->grid->GetChild(i)->gameObject();
    // Entries are named after their worlds. The list builds only those in view, so finding no
    // match is normal and nothing is reloaded then.
    if (entry.name() != world_) continue;
    if (auto* slot = entry.GetComponentInChildren<PlannerSlot>()) slot->ReloadPicture();
  }
}

}  // namespace shell
