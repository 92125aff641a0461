#include "placement/undo_history.h"

namespace placement {

void UndoHistory::AddData(std::span<const Action> actions, bool brush) {
  if (undoTracker_.empty()) undoTracker_.emplace_back();
  if (brush) undoTracker_.emplace_back();
  if (undoTracker_.back().IsFull()) {
    undoTracker_.emplace_back();
    if (UndoCount() >= maxStorage) undoTracker_.erase(undoTracker_.begin());
  }
  for (const Action& action : actions) undoTracker_.back().Add(action);
  redoTracker_.clear();
}

void UndoHistory::ActionUndo(ItemRestorer& grid) { Replay(undoTracker_, redoTracker_, Direction::Backward, grid); }

void UndoHistory::ActionRedo(ItemRestorer& grid) { Replay(redoTracker_, undoTracker_, Direction::Forward, grid); }

void UndoHistory::MoveNewest(std::vector<ActionTracker>& from, std::vector<ActionTracker>& to) {
  if (from.empty()) return;
  to.push_back(std::move(from.back()));
  from.pop_back();
}

void UndoHistory::Replay(std::vector<ActionTracker>& from, std::vector<ActionTracker>& to, Direction direction,
                         ItemRestorer& grid) {
  if (from.empty()) return;
  ActionTracker step = std::move(from.back());
  from.pop_back();
  if (step.Count() == 0) return;
  Apply(step, direction, grid);
  to.push_back(std::move(step));
}

void UndoHistory::Apply(const ActionTracker& step, Direction direction, ItemRestorer& grid) {
  // Both directions walk the step in recorded order; only the meaning of
  // each action flips.
  for (const Action& action : step.Actions()) {
    bool putBack = direction == Direction::Backward ? action.Remove() : action.Add();
    if (putBack)
      grid.AddBackItem(action.Item(), action.Location());
    else
      grid.RemoveBackItem(action.Item(), action.Location());
  }
}

}  // namespace placement
