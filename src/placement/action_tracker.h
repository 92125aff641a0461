#pragma once
// One undo step: the actions undone or redone together, in recorded order,
// and what the user did to make them ("brush", "paste", "clear" ...; empty
// for a click or a drag of the build system). A step of the build system
// stays open while its press goes on; every other step is closed at once,
// and a closed step takes no more actions.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "placement/action.h"

namespace placement {

class ActionTracker {
 public:
  ActionTracker() = default;
  ActionTracker(std::vector<Action> actions, std::string what)
      : actions_(std::move(actions)), what_(std::move(what)), open_(false) {}

  void Add(Action action) { actions_.push_back(std::move(action)); }
  void Close() { open_ = false; }
  bool IsOpen() const { return open_; }
  int Count() const { return static_cast<int>(actions_.size()); }
  std::span<const Action> Actions() const { return actions_; }
  const std::string& what() const { return what_; }

  // What the step did, for the undo notice: "placed Brick Block", "removed
  // Brick Block", "stroke, 12 items", "brush, 48 items".
  std::string Description() const;

  // Each action's record replaced by what `map` makes of it; an action whose
  // record it maps to none is dropped.
  using RecordMap = std::function<std::shared_ptr<Items>(const std::shared_ptr<Items>& record)>;
  void MapRecords(const RecordMap& map);

 private:
  std::vector<Action> actions_;
  std::string what_;
  bool open_ = true;
};

}  // namespace placement
