/*
 * Carries out removals and placements through a GridChange and records each as an Action.
 * RemoveFromGrid finds the live item for a stored one through the root's PlacedItemIndex,
 * PlaceOnGrid builds a fresh record for each stored item, and ApplyToGrid joins both lists in the
 * order the changes were made.
 */
#include "placement/selection_grid.h"

#include "placement/block_system.h"
#include "placement/grid_change.h"
#include "placement/placed_item.h"
#include "placement/placed_item_index.h"
#include "platform/core/game_object.h"

namespace placement {

using storage::BlockData;

std::vector<Action> RemoveFromGrid(GridChange& change, std::span<const BlockData> items) {
  std::vector<Action> removals;
  removals.reserve(items.size());
  PlacedItemIndex& index = PlacedItemIndex::Of(change.root());
  for (const BlockData& item : items) {
    const platform::Vector3 at{item.x, item.y, item.z};
    // An item awaiting destruction may still be in the index, so it is passed over.
    BlockSystem* placed = index.FindFirst(at, [&](const BlockSystem& candidate) {
      return candidate.item && candidate.item->type == item.type && candidate.gameObject().name() == item.name &&
             !candidate.gameObject().destroyPending();
    });
    // A stored item without a live match is skipped, so the result can be shorter than `items`.
    if (!placed) continue;
    // Recorded before the removal, while the item's record and position can still be read.
    removals.push_back(Action::Removal(placed->item, placed->transform().position()));
    change.Remove(*placed);
  }
  return removals;
}

std::vector<Action> PlaceOnGrid(GridChange& change, std::span<const BlockData> items,
                                const std::vector<storage::CustomData>& custom) {
  std::vector<Action> placements;
  placements.reserve(items.size());
  StoredPictures pictures(custom);
  for (const BlockData& item : items) {
    auto record = StoredRecord(item.name, pictures.Find(item.sprite, item.type), item.type, item.zIndex);
    const platform::Vector3 at{item.x, item.y, item.z};
    change.Place(record, record->sprite, at);
    // The record is moved away last, as Place needs it first.
    placements.push_back(Action::Placement(std::move(record), at));
  }
  return placements;
}

std::vector<Action> ApplyToGrid(GridChange& change, const PastePlan& plan,
                                const std::vector<storage::CustomData>& custom) {
  std::vector<Action> changes = RemoveFromGrid(change, plan.removed);
  std::vector<Action> placements = PlaceOnGrid(change, plan.placed, custom);
  changes.insert(changes.end(), std::make_move_iterator(placements.begin()), std::make_move_iterator(placements.end()));
  return changes;
}

}  // namespace placement
