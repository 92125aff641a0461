#include "placement/undo_history.h"

namespace placement {

void UndoHistory::AddToPress(std::span<const Action> actions) {
  if (actions.empty()) return;
  if (!PressStepOpen()) {
    undoTracker_.emplace_back();
    KeepToLimits();
  }
  for (const Action& action : actions) undoTracker_.back().Add(action);
  redoTracker_.clear();
}

void UndoHistory::EndPress() {
  if (!PressStepOpen()) return;
  undoTracker_.back().Close();
  KeepToLimits();
}

void UndoHistory::AddStep(std::vector<Action> actions, std::string what, std::shared_ptr<StepEdit> edit) {
  if (actions.empty() && !edit) return;
  EndPress();
  undoTracker_.emplace_back(std::move(actions), std::move(what), std::move(edit));
  KeepToLimits();
  redoTracker_.clear();
}

void UndoHistory::KeepToLimits() {
  std::size_t actions = 0;
  for (const ActionTracker& step : undoTracker_) actions += std::size_t(step.Count());
  std::size_t dropped = 0;
  while (undoTracker_.size() - dropped > 1 &&
         (int(undoTracker_.size() - dropped) > maxStorage || actions > maxActions)) {
    actions -= std::size_t(undoTracker_[dropped].Count());
    ++dropped;
  }
  undoTracker_.erase(undoTracker_.begin(), undoTracker_.begin() + std::ptrdiff_t(dropped));
}

const ActionTracker* UndoHistory::ActionUndo(ItemRestorer& grid) {
  return Replay(undoTracker_, redoTracker_, Direction::Backward, grid);
}

const ActionTracker* UndoHistory::ActionRedo(ItemRestorer& grid) {
  return Replay(redoTracker_, undoTracker_, Direction::Forward, grid);
}

// A step moved across is closed: a press still under way after an undo
// starts a step of its own.
void UndoHistory::MoveNewest(std::vector<ActionTracker>& from, std::vector<ActionTracker>& to) {
  if (from.empty()) return;
  to.push_back(std::move(from.back()));
  to.back().Close();
  from.pop_back();
}

const ActionTracker* UndoHistory::Replay(std::vector<ActionTracker>& from, std::vector<ActionTracker>& to,
                                         Direction direction, ItemRestorer& grid) {
  if (from.empty()) return nullptr;
  MoveNewest(from, to);
  Apply(to.back(), direction, grid);
  return &to.back();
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
  if (direction == Direction::Backward && step.edit()) step.edit()->TakeBack();
  grid.AsOneChange([&] {
    if (direction == Direction::Backward)
      for (auto it = actions.rbegin(); it != actions.rend(); ++it) apply(*it);
    else
      for (const Action& action : actions) apply(action);
  });
  if (direction == Direction::Forward && step.edit()) step.edit()->MakeAgain();
}

}  // namespace placement
