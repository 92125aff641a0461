#pragma once
// One undo step: the actions undone or redone together, in recorded order,
// and what the user did to make them ("brush", "paste", "clear" ...; empty
// for a click or a drag of the build system). A step of the build system
// stays open while its press goes on; every other step is closed at once,
// and a closed step takes no more actions.
//
// A step may also change the world beyond its placed items (a custom block
// leaving the world with its copies): its StepEdit comes after the step's
// item changes, so undo takes it back before the items come back and redo
// makes it again after they went, and each item meets the world it was
// recorded in.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "placement/action.h"

namespace placement {

class StepEdit {
 public:
  virtual ~StepEdit() = default;
  virtual void TakeBack() = 0;
  virtual void MakeAgain() = 0;
};

class ActionTracker {
 public:
  ActionTracker() = default;
  ActionTracker(std::vector<Action> actions, std::string what, std::shared_ptr<StepEdit> edit = nullptr)
      : actions_(std::move(actions)), what_(std::move(what)), edit_(std::move(edit)), open_(false) {}

  void Add(Action action) { actions_.push_back(std::move(action)); }
  void Close() { open_ = false; }
  bool IsOpen() const { return open_; }
  int Count() const { return static_cast<int>(actions_.size()); }
  std::span<const Action> Actions() const { return actions_; }
  const std::string& what() const { return what_; }
  StepEdit* edit() const { return edit_.get(); }

  // What the step did, for the undo notice: "placed Brick Block", "removed
  // Brick Block", "stroke, 12 items", "brush, 48 items"; a step with an edit
  // is described by its `what` alone ("removed Custom2 and its 3 placed copies").
  std::string Description() const;

 private:
  std::vector<Action> actions_;
  std::string what_;
  std::shared_ptr<StepEdit> edit_;
  bool open_ = true;
};

}  // namespace placement
