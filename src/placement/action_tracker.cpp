#include "placement/action_tracker.h"

#include "placement/items.h"

namespace placement {

std::string ActionTracker::Description() const {
  if (what_.empty() && actions_.size() == 1) {
    const Action& only = actions_.front();
    return std::string(only.Add() ? "placed " : "removed ") + (only.Item() ? only.Item()->name : std::string());
  }
  const std::string what = what_.empty() ? "stroke" : what_;
  return what + ", " + std::to_string(actions_.size()) + (actions_.size() == 1 ? " item" : " items");
}

void ActionTracker::MapRecords(const RecordMap& map) {
  std::vector<Action> kept;
  kept.reserve(actions_.size());
  for (const Action& action : actions_) {
    std::shared_ptr<Items> record = map(action.Item());
    if (!record) continue;
    kept.push_back(action.Remove() ? Action::Removal(std::move(record), action.Location())
                                   : Action::Placement(std::move(record), action.Location()));
  }
  actions_ = std::move(kept);
}

}  // namespace placement
