#pragma once
// One undo step: the actions undone or redone together, in recorded order.
// A sealed step takes no more actions, whatever its size: a paste, cut,
// delete or move of a selection is one step of its own.
#include <span>
#include <vector>

#include "placement/action.h"

namespace placement {

class ActionTracker {
 public:
  static constexpr int kFullAt = 10;

  ActionTracker() = default;
  explicit ActionTracker(std::vector<Action> actions) : actions_(std::move(actions)) {}

  void Add(Action action) { actions_.push_back(std::move(action)); }
  void Clear() { actions_.clear(); }
  void Seal() { sealed_ = true; }
  int Count() const { return static_cast<int>(actions_.size()); }
  bool IsFull() const { return sealed_ || Count() >= kFullAt; }
  std::span<const Action> Actions() const { return actions_; }

 private:
  std::vector<Action> actions_;
  bool sealed_ = false;
};

}  // namespace placement
