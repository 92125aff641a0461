#pragma once
// Selections on the grid below a placement root: the scene's side of the
// plans in selection.h. Each call returns the changes it made, in order, so
// the undo history can keep them as one step.
#include <span>
#include <vector>

#include "placement/action.h"
#include "placement/selection.h"
#include "storage/world_data.h"

namespace placement {

class GridChange;

// Removes, for each stored item, the first live placed item standing on its
// place with its name and category.
std::vector<Action> RemoveFromGrid(GridChange& change, std::span<const storage::BlockData> items);

// Places an item of each stored item, its picture looked up as a loaded
// world's are (custom blocks in `custom`).
std::vector<Action> PlaceOnGrid(GridChange& change, std::span<const storage::BlockData> items,
                                const std::vector<storage::CustomData>& custom);

// A paste plan put onto the grid: its removals, then its placements. The
// plan's added custom blocks must already be in `custom`.
std::vector<Action> ApplyToGrid(GridChange& change, const PastePlan& plan,
                                const std::vector<storage::CustomData>& custom);

}  // namespace placement
