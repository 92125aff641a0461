/*
 * Runs one world entry from its picture to its deletion. The picture arrives asynchronously:
 * ReloadPicture files a request, Update polls its ticket each frame, and Show puts the result on
 * the image. The buttons read the world's name at click time and pass it on to the world manager,
 * the history panel or the name dialog. Deletion takes two steps through a shared prompt:
 * DeleteWorld binds the yes and no buttons, and CloseConfirmation must unbind them, or a later yes
 * would also run this entry's FullDelete.
 */
#include "shell/planner_slot.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/render/image_file.h"
#include "platform/base/log.h"
#include "platform/render/resources.h"
#include "platform/services/atomic_file.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/history_panel.h"
#include "shell/menu.h"
#include "shell/world_list.h"
#include "shell/world_name_dialog.h"
#include "storage/data_folder.h"
#include "storage/utf8_text.h"
#include "storage/world_folder.h"
#include "storage/world_history.h"
#include "storage/world_manager.h"

namespace shell {
namespace {

// Point filtering keeps the picture's pixels sharp when scaled. It is set before the move, which
// leaves texture empty.
platform::SpritePtr SpriteOf(platform::TexturePtr texture, const std::string& name) {
  if (!texture) return nullptr;
  texture->filterMode = platform::FilterMode::Point;
  return platform::Sprite::Create(std::move(texture), 100, {0.5f, 0.5f}, name);
}

}  // namespace

// Falls back to this object's own name when there is no parent. The result is a reference, so copy
// it if the entry may go away.
const std::string& PlannerSlot::world() const {
  const platform::Transform* parent = transform().parent();
  return parent ? parent->gameObject().name() : gameObject().name();
}

void PlannerSlot::Start() {
  worldManager = storage::WorldManager::Find();
  if (auto* middle = platform::GameObject::Find(Menu::kObjectName)) menu = middle->GetComponent<Menu>();
  if (btn) btn->onClick.AddListener([this] { LoadThis(); });
  if (deletebtn) deletebtn->onClick.AddListener([this] { DeleteWorld(); });
  if (historyBtn) historyBtn->onClick.AddListener([this] { HistoryClick(); });
  if (renameBtn) renameBtn->onClick.AddListener([this] { RenameClick(); });
  if (duplicateBtn) duplicateBtn->onClick.AddListener([this] { DuplicateClick(); });
  std::error_code ec;
  // With no data folder there is no picture to request, so the placeholder is shown and pending_
  // remains empty. The error_code overload makes a failed check count as missing instead of
  // throwing.
  if (!std::filesystem::exists(storage::DataFolder(), ec)) {
    Show(platform::Resources::LoadSprite("Temp"));
    return;
  }
  ReloadPicture();
}

void PlannerSlot::ReloadPicture() {
  // Dropping the older ticket means Update can only take the newest picture.
  if (pending_) ThumbnailLoader::Current().Forget(*pending_);
  pending_ = ThumbnailLoader::Current().Request(world(), PictureBox());
}

// The picture's place on screen in pixels; before the list is laid out,
// the size an entry has at the design's screen size.
platform::PixelSize PlannerSlot::PictureBox() const {
  platform::Rect place = imageHolder ? imageHolder->rectTransform()->ScreenRect() : platform::Rect{};
  // A side under one pixel counts as not laid out; otherwise sides round up, so 100.2 by 80 asks
  // for 101 by 80.
  if (place.width < 1 || place.height < 1) return kDefaultPictureBox;
  return {int(std::ceil(place.width)), int(std::ceil(place.height))};
}

void PlannerSlot::HistoryClick() {
  auto* holder = platform::GameObject::Find(HistoryPanel::kObjectName);
  if (auto* history = holder ? holder->GetComponent<HistoryPanel>() : nullptr) history->Open(world());
}

namespace {

void OpenNameDialog(const std::string& world, WorldNameDialog::Purpose purpose) {
  auto* holder = platform::GameObject::Find(WorldNameDialog::kObjectName);
  if (auto* dialog = holder ? holder->GetComponent<WorldNameDialog>() : nullptr) dialog->Open(world, purpose);
}

}  // namespace

void PlannerSlot::RenameClick() { OpenNameDialog(world(), WorldNameDialog::Purpose::Rename); }

void PlannerSlot::DuplicateClick() { OpenNameDialog(world(), WorldNameDialog::Purpose::Duplicate); }

void PlannerSlot::Update() {
  if (!pending_) return;
  auto thumbnail = ThumbnailLoader::Current().Take(*pending_);
  if (!thumbnail) return;
  // Cleared before the outcome is looked at, so a failed read also ends the wait and is logged
  // once, not every frame.
  pending_.reset();
  if (!thumbnail->problem.empty())
    platform::Log::Error("the thumbnail of " + world() + " could not be read: " + thumbnail->problem);
  if (thumbnail->source == storage::WorldThumbnail::Source::WorldFile) storage::TidyLegacyThumbnail(world());
  if (!thumbnail->picture) return;
  Show(SpriteOf(std::make_shared<platform::Texture>(std::move(*thumbnail->picture)), world()));
}

void PlannerSlot::Show(platform::SpritePtr picture) {
  sprite = std::move(picture);
  if (!imageHolder) return;
  imageHolder->sprite = sprite;
  // A tint on the image would colour the picture, so it goes to white once there is a sprite.
  if (sprite) imageHolder->color = platform::Color::White();
}

platform::TexturePtr PlannerSlot::LoadTexture(const std::filesystem::path& path) {
  auto bytes = platform::ReadFile(path, nullptr, storage::kThumbnailReadLimit);
  if (!bytes) return nullptr;
  auto picture = platform::DecodeImage(*bytes);
  if (!picture) return nullptr;
  return std::make_shared<platform::Texture>(std::move(*picture));
}

void PlannerSlot::LoadThis() {
  if (worldManager) worldManager->world = world();
  if (menu) menu->LoadPlannerClick();
}

void PlannerSlot::DeleteWorld() {
  // Only a world with restore points can be brought back from Deleted worlds.
  const bool kept = !storage::RestorePointsOf(world()).empty();
  if (question)
    question->text = "Delete " + storage::WithVisibleBlanks(world()) +
                     (kept ? "? Its restore points are kept." : "? It has no restore points, so it cannot be brought back.");
  if (prompt) prompt->SetActive(true);
  if (yesBtn) yesBtn->onClick.AddListener([this] { FullDelete(); });
  if (noBtn) noBtn->onClick.AddListener([this] { Cancel(); });
}

void PlannerSlot::CloseConfirmation() {
  if (prompt) prompt->SetActive(false);
  if (yesBtn) yesBtn->onClick.RemoveAllListeners();
  if (noBtn) noBtn->onClick.RemoveAllListeners();
}

void PlannerSlot::Cancel() { CloseConfirmation(); }

void PlannerSlot::FullDelete() {
  CloseConfirmation();
  // A copy, because world() refers to the object's name and the name is still needed while the
  // list removes the entry.
  const std::string deleted = world();
  if (auto failure = storage::DeleteWorld(deleted)) {
    if (menu) menu->AddNote(*failure);
    return;
  }
  if (menu && menu->worldList) {
    menu->worldList->Remove(deleted);
    return;
  }
  // Without a list the entry object is destroyed here: the parent that carries the world's name,
  // not just this child.
  platform::GameObject* entry = transform().parent() ? &transform().parent()->gameObject() : &gameObject();
  platform::Destroy(entry);
}

}  // namespace shell
