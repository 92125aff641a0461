#pragma once
// One placed or removed item, as the undo history keeps it. The record is
// shared, not copied: the placed item that owned it may be gone, and putting
// it back must restore exactly the picture, category and drawing order it
// had when the change was made.
#include <memory>

#include "platform/base/math.h"

namespace placement {

struct Items;

class Action {
 public:
  static Action Placement(std::shared_ptr<Items> item, platform::Vector3 location) {
    return Action(std::move(item), location, false, true);
  }
  static Action Removal(std::shared_ptr<Items> item, platform::Vector3 location) {
    return Action(std::move(item), location, true, false);
  }

  const std::shared_ptr<Items>& Item() const { return item_; }
  platform::Vector3 Location() const { return location_; }
  bool Remove() const { return remove_; }
  bool Add() const { return add_; }

 private:
  Action(std::shared_ptr<Items> item, platform::Vector3 location, bool remove, bool add)
      : item_(std::move(item)), location_(location), remove_(remove), add_(add) {}

  std::shared_ptr<Items> item_;
  platform::Vector3 location_;
  bool remove_;
  bool add_;
};

}  // namespace placement
