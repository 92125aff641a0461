/*
 * Builds the undo notice's text from the step's edit, name and action count, in that order of
 * precedence.
 */
#include "placement/action_tracker.h"

#include "placement/items.h"

namespace placement {

std::string ActionTracker::Description() const {
  if (edit_) return what_;
  if (what_.empty() && actions_.size() == 1) {
    const Action& only = actions_.front();
    return std::string(only.Add() ? "placed " : "removed ") + (only.Item() ? only.Item()->name : std::string());
  }
  // An unnamed step of 12 actions gives "stroke, 12 items".
  const std::string what = what_.empty() ? "stroke" : what_;
  return what + ", " + std::to_string(actions_.size()) + (actions_.size() == 1 ? " item" : " items");
}

}  // namespace placement
