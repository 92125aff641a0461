/*
 * Keeps two stacks of steps, newest at the back, and moves whole steps between them. Recording
 * puts actions on the undo stack and clears the redo stack; undoing or redoing takes the newest
 * step of one stack, applies it to the grid and pushes it onto the other, so the same step can
 * travel back and forth unchanged.
 */
#include "placement/undo_history.h"

namespace placement {

void UndoHistory::AddData(std::span<const Action> actions, bool brush) {
  if (undoTracker_.empty()) undoTracker_.emplace_back();
  if (brush) undoTracker_.emplace_back();
  // Fullness is checked once per call, before the loop, so the actions of one call all go into the
  // same step.
  if (undoTracker_.back().IsFull()) {
    undoTracker_.emplace_back();
    if (UndoCount() >= maxStorage) undoTracker_.erase(undoTracker_.begin());
  }
  for (const Action& action : actions) undoTracker_.back().Add(action);
  redoTracker_.clear();
}

void UndoHistory::AddStep(std::vector<Action> actions) {
  if (actions.empty()) return;
  undoTracker_.emplace_back(std::move(actions));
  // UndoCount is the size less one: with a limit of 10, the eleventh step makes it 10 and the
  // oldest is dropped.
  if (UndoCount() >= maxStorage) undoTracker_.erase(undoTracker_.begin());
  undoTracker_.back().Seal();
  redoTracker_.clear();
}

int UndoHistory::ActionUndo(ItemRestorer& grid) { return Replay(undoTracker_, redoTracker_, Direction::Backward, grid); }

int UndoHistory::ActionRedo(ItemRestorer& grid) { return Replay(redoTracker_, undoTracker_, Direction::Forward, grid); }

void UndoHistory::MoveNewest(std::vector<ActionTracker>& from, std::vector<ActionTracker>& to) {
  if (from.empty()) return;
  to.push_back(std::move(from.back()));
  from.pop_back();
}

int UndoHistory::Replay(std::vector<ActionTracker>& from, std::vector<ActionTracker>& to, Direction direction,
                        ItemRestorer& grid) {
  if (from.empty()) return 0;
  ActionTracker step = std::move(from.back());
  from.pop_back();
  const int count = step.Count();
  // The step is already off its stack here, so an empty one is dropped, not moved across.
  if (count == 0) return 0;
  Apply(step, direction, grid);
  to.push_back(std::move(step));
  return count;
}

void UndoHistory::Apply(const ActionTracker& step, Direction direction, ItemRestorer& grid) {
  // A step may hold a placement and a removal on one cell. Undo walks it
  // newest first and redo oldest first, so each action meets the grid as it
  // stood right after (undo) or right before (redo) that action was made.
  const std::span<const Action> actions = step.Actions();
  const auto apply = [&](const Action& action) {
    bool putBack = direction == Direction::Backward ? action.Remove() : action.Add();
    if (putBack)
      grid.AddBackItem(action.Item(), action.Location());
    else
      grid.RemoveBackItem(action.Item(), action.Location());
  };
  grid.AsOneChange([&] {
    if (direction == Direction::Backward)
      for (auto it = actions.rbegin(); it != actions.rend(); ++it) apply(*it);
    else
      for (const Action& action : actions) apply(action);
  });
}

}  // namespace placement
