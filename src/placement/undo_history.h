#pragma once
// The planner's undo and redo stacks, apart from any scene so that the
// grouping rules can be tested on their own. Applying a step goes through
// ItemRestorer, which the build system implements on the grid.
//
// Changes from the build system are grouped ten to a step; a brush stroke
// always opens a step of its own, and later single changes join it until it
// is full. A selection's paste, cut, delete or move is a sealed step of its
// own, which later changes never join. The stack limit is applied only when a full step makes room for a
// new one, so steps opened by brush strokes may take the stack past it.
//
// Undo takes a step's actions back newest first and redo replays them
// oldest first, so an undo returns the grid to exactly how it was before the
// step and a redo to how it was after it, also when one step placed and
// removed on the same cell.
#include <functional>
#include <memory>
#include <span>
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
  static constexpr int kDefaultMaxStorage = 10;

  // Records changes already made on the grid; `brush` is true for a brush stroke.
  void AddData(std::span<const Action> actions, bool brush);
  // Records changes already made on the grid as one step that later
  // changes never join; nothing for no changes.
  void AddStep(std::vector<Action> actions);

  // Each returns how many actions it took back or replayed (0: none).
  int ActionUndo(ItemRestorer& grid);
  int ActionRedo(ItemRestorer& grid);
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

 private:
  enum class Direction { Backward, Forward };
  static void MoveNewest(std::vector<ActionTracker>& from, std::vector<ActionTracker>& to);
  static void Apply(const ActionTracker& step, Direction direction, ItemRestorer& grid);
  static int Replay(std::vector<ActionTracker>& from, std::vector<ActionTracker>& to, Direction direction,
                     ItemRestorer& grid);

  std::vector<ActionTracker> undoTracker_;
  std::vector<ActionTracker> redoTracker_;
};

}  // namespace placement
