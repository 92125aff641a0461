#pragma once
// The planner's undo and redo stacks, apart from any scene so that the
// grouping rules can be tested on their own. Applying a step goes through
// ItemRestorer, which the build system implements on the grid.
//
// One thing the user does is one step: a click or a drag of the build
// system (from the press to the release, whatever it placed and removed), a
// brush shape, a paste, cut, delete or move of a selection, a clear. The
// stacks keep at most maxStorage steps and, together, at most kMaxActions
// changes (some 35 MB of records at worst): the oldest steps go first, and
// the newest step always stays, however large.
//
// Undo takes a step's actions back newest first and redo replays them
// oldest first, so an undo returns the grid to exactly how it was before the
// step and a redo to how it was after it, also when one step placed and
// removed on the same cell.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "placement/action_tracker.h"

namespace placement {

class ItemRestorer {
 public:
  virtual ~ItemRestorer() = default;
  virtual void AddBackItem(const std::shared_ptr<Items>& item, platform::Vector3 position) = 0;
  virtual void RemoveBackItem(const std::shared_ptr<Items>& item, platform::Vector3 position) = 0;
  // Runs `apply`, whose calls above are one step, as one change of the grid.
  virtual void AsOneChange(const std::function<void()>& apply) { apply(); }
};

class UndoHistory {
 public:
  static constexpr int kDefaultMaxStorage = 1000;
  static constexpr std::size_t kMaxActions = 250'000;

  // Records changes of the press under way, already made on the grid: the
  // first opens the press's step, the rest join it.
  void AddToPress(std::span<const Action> actions);
  // The press is over: its step, if it made one, takes no more changes.
  void EndPress();
  // Records changes already made on the grid, and the edit of the world
  // made after them, as one closed step that `what` names; nothing for no
  // changes.
  void AddStep(std::vector<Action> actions, std::string what, std::shared_ptr<StepEdit> edit = nullptr);

  // Each returns the step it took back or replayed (valid until the history
  // next changes), or nullptr when there was none.
  const ActionTracker* ActionUndo(ItemRestorer& grid);
  const ActionTracker* ActionRedo(ItemRestorer& grid);
  // Move the newest step across without touching the grid.
  void Undo() { MoveNewest(undoTracker_, redoTracker_); }
  void Redo() { MoveNewest(redoTracker_, undoTracker_); }

  int UndoCount() const { return static_cast<int>(undoTracker_.size()) - 1; }
  int RedoCount() const { return static_cast<int>(redoTracker_.size()) - 1; }
  bool UndoEmpty() const { return undoTracker_.empty(); }
  bool RedoEmpty() const { return redoTracker_.empty(); }

  const std::vector<ActionTracker>& undoTracker() const { return undoTracker_; }
  const std::vector<ActionTracker>& redoTracker() const { return redoTracker_; }

  int maxStorage = kDefaultMaxStorage;
  std::size_t maxActions = kMaxActions;

 private:
  enum class Direction { Backward, Forward };
  static void MoveNewest(std::vector<ActionTracker>& from, std::vector<ActionTracker>& to);
  static void Apply(const ActionTracker& step, Direction direction, ItemRestorer& grid);
  static const ActionTracker* Replay(std::vector<ActionTracker>& from, std::vector<ActionTracker>& to,
                                     Direction direction, ItemRestorer& grid);
  bool PressStepOpen() const { return !undoTracker_.empty() && undoTracker_.back().IsOpen(); }
  // Drops the oldest steps past the limits.
  void KeepToLimits();

  std::vector<ActionTracker> undoTracker_;
  std::vector<ActionTracker> redoTracker_;
};

}  // namespace placement
