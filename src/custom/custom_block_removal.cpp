/*
 * Removes a custom block from the world's list together with its placed copies, as one step of the
 * undo history. Names carry the block's number, so the placed items of later blocks are renamed to
 * close the gap, and renamed back when the step is undone. Remove takes the copies off the grid
 * and keeps them as actions of the step; the CustomBlockRemoval object handles the list entry and
 * the renaming through MakeAgain and TakeBack.
 */
#include "custom/custom_block_removal.h"

#include <algorithm>
#include <map>
#include <vector>

#include "custom/custom_logic.h"
#include "custom/slot_plan.h"
#include "placement/block_system.h"
#include "placement/build_system.h"
#include "placement/custom_sprite.h"
#include "placement/grid_change.h"
#include "placement/items.h"
#include "placement/placed_item.h"
#include "placement/undo_redo.h"
#include "placement/xml_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace custom {
namespace {

using platform::SpritePtr;

// The pictures of a custom block under its new number: each copied once,
// so all that shared a picture share its copy.
class RenamedPictures {
 public:
  // `oldAlt_` is built from the member `oldName_`, since the parameter has been moved from by
  // then; `oldName_` must stay declared first.
  RenamedPictures(std::string oldName, std::string newName)
      : oldName_(std::move(oldName)), oldAlt_(oldName_ + std::string(placement::kCustomAltSuffix)),
        newName_(std::move(newName)) {}
  SpritePtr operator()(const SpritePtr& picture) {
    if (!picture || (picture->name != oldName_ && picture->name != oldAlt_)) return picture;
    SpritePtr& copy = copies_[picture.get()];
    if (!copy) {
      copy = std::make_shared<platform::Sprite>(*picture);
      // Keeps whatever follows the old name: "Custom3alt" becomes "Custom2alt" when the new name
      // is "Custom2".
      copy->name = newName_ + picture->name.substr(oldName_.size());
    }
    return copy;
  }

 private:
  std::string oldName_, oldAlt_, newName_;
  std::map<const platform::Sprite*, SpritePtr> copies_;
};

// Gives a placed item a new name, and the pictures it holds that carry its
// old name ("Custom3", "Custom3alt") the new one, so its record is saved
// under the new name. Pictures are renamed as copies (the old ones may be
// shared with undo steps), the same copy wherever one picture stood, so
// the cover check still tells its pictures apart.
void RenamePlacedItem(platform::GameObject& object, const std::string& newName) {
  // Read before the object is renamed, because the pictures are recognised by the old name.
  const std::string oldName = object.name();
  object.set_name(newName);
  auto* placed = object.GetComponent<placement::BlockSystem>();
  if (!placed) return;
  RenamedPictures renamed(oldName, newName);
  placed->ori = renamed(placed->ori);
  placed->alt = renamed(placed->alt);
  placed->current = renamed(placed->current);
  if (auto* renderer = object.GetComponent<platform::SpriteRenderer>()) renderer->sprite = renamed(renderer->sprite);
  if (placed->item) {
    // The record is changed as a copy and then swapped in, so other holders of the old one still
    // see the old name.
    auto record = placement::CopyOf(*placed->item);
    record->name = newName;
    record->sprite = renamed(record->sprite);
    placed->item = std::move(record);
  }
}

// Looks at direct children only and skips those already waiting to be destroyed. The result is a
// finished list, so callers may rename or remove the items while walking it.
std::vector<placement::BlockSystem*> PlacedNamed(platform::GameObject& root, const std::string& name) {
  std::vector<placement::BlockSystem*> found;
  platform::Transform& t = root.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    platform::GameObject& child = t.GetChild(i)->gameObject();
    if (child.name() != name || child.destroyPending()) continue;
    if (auto* placed = child.GetComponent<placement::BlockSystem>()) found.push_back(placed);
  }
  return found;
}

std::vector<placement::Action> RemoveCopies(placement::BuildSystem& grid, const std::string& name) {
  std::vector<placement::Action> removals;
  placement::GridChange change(grid.transform());
  for (placement::BlockSystem* placed : PlacedNamed(grid.gameObject(), name)) {
    // Recorded while the item is still in place, since the action needs its record and position.
    removals.push_back(placement::Action::Removal(placed->item, placed->transform().position()));
    change.Remove(*placed);
  }
  return removals;
}

}  // namespace

std::string BlockAndCopies(const std::string& name, std::size_t copies) {
  return name + " and its " + std::to_string(copies) + (copies == 1 ? " placed copy" : " placed copies");
}

std::size_t PlacedCopies(platform::GameObject& root, const std::string& name) { return PlacedNamed(root, name).size(); }

bool CustomBlockRemoval::Remove(const std::string& name, placement::XMLManager& manager, placement::BuildSystem& grid,
                                CustomLogic* slots) {
  const auto& entries = manager.worldList.custom.items();
  auto found = std::find_if(entries.rbegin(), entries.rend(), [&](const storage::CustomData& e) { return e.name == name; });
  if (found == entries.rend()) return false;
  // Turns the reverse iterator into a forward index: for index 1 of 4 entries the distance to rend
  // is 2, less 1. The search runs from the back, so the last of several equal names is taken.
  const auto index = std::size_t(std::distance(found, entries.rend()) - 1);
  auto removal = std::make_shared<CustomBlockRemoval>(index, *found, manager, grid, slots);
  // Must come before MakeAgain: once the numbers have moved up, this name can belong to the next
  // block, whose copies would be removed instead.
  std::vector<placement::Action> copies = RemoveCopies(grid, name);
  const std::string what = copies.empty() ? "removed " + name : "removed " + BlockAndCopies(name, copies.size());
  removal->MakeAgain();
  // Without a history the removal still stands, but no step is recorded.
  if (auto* history = grid.undoredo.get()) history->AddStep(std::move(copies), what, std::move(removal));
  return true;
}

CustomBlockRemoval::CustomBlockRemoval(std::size_t index, storage::CustomData entry, placement::XMLManager& manager,
                                       placement::BuildSystem& grid, CustomLogic* slots)
    : index_(index), entry_(std::move(entry)), manager_(&manager), grid_(&grid), slots_(slots) {}

void CustomBlockRemoval::MakeAgain() {
  auto* manager = manager_.get();
  if (!manager || index_ >= manager->worldList.custom.size()) return;
  auto& custom = manager->worldList.custom;
  custom.RemoveAt(index_);
  RenumberCustomBlocks(custom);
  // Goes upwards so that each number is vacated before it is filled. With Position() at 2 and
  // three entries left, 3 becomes 2, then 4 becomes 3; the other way round, the old 4 would end up
  // as 2 as well.
  for (int k = Position(); k <= int(custom.size()); ++k) Renamed(k + 1, k);
  AfterChange();
}

void CustomBlockRemoval::TakeBack() {
  auto* manager = manager_.get();
  if (!manager) return;
  auto& custom = manager->worldList.custom;
  // The list may have become shorter; the limited index is kept, so a later MakeAgain removes the
  // entry where it was put back.
  index_ = std::min(index_, custom.size());
  custom.Insert(index_, entry_);
  RenumberCustomBlocks(custom);
  // Goes downwards for the same reason: with four entries and Position() at 2, 3 becomes 4, then 2
  // becomes 3. That leaves 2 free for the restored block, whose copies are not placed here.
  for (int k = int(custom.size()); k > Position(); --k) Renamed(k - 1, k);
  AfterChange();
}

void CustomBlockRemoval::Renamed(int from, int to) const {
  auto* grid = grid_.get();
  if (!grid) return;
  for (placement::BlockSystem* placed : PlacedNamed(grid->gameObject(), CustomName(from)))
    RenamePlacedItem(placed->gameObject(), CustomName(to));
}

// A custom block in hand may have gone or changed its number.
void CustomBlockRemoval::AfterChange() const {
  auto* grid = grid_.get();
  // Applies to whichever custom block is held, even one that kept its number.
  if (grid && grid->item && placement::IsCustomName(grid->item->name)) grid->item = placement::SoilBlockRecord();
  if (auto* slots = slots_.get()) slots->Loader();
}

}  // namespace custom
