#pragma once
// Which placed items must look again whether something covers them.
//
// The cover check asks whether a collider holds the point one unit above an
// item, every frame. In a full world that is tens of thousands of point
// tests a frame for answers that rarely change, so the items with an
// alternative picture are watched here instead: every cell keeps a
// revision, raised whenever the box of a placed item touching it appears,
// disappears or changes, and each frame only the items whose cell above has
// a new revision test again. A frame of an unchanged full world thus costs
// one pass over a compact list.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "placement/cell_table.h"
#include "platform/base/math.h"

namespace placement {

class BlockSystem;

class CoverWatch {
 public:
  using Slot = std::uint32_t;
  static constexpr Slot kNoSlot = UINT32_MAX;

  // Watches the cell holding `point` for `item`; the watch's slot is kept in
  // `*slot`, which the watch updates when it moves the entry.
  void Watch(BlockSystem& item, platform::Vector2 point, Slot* slot);
  void Unwatch(Slot* slot);
  // Raises the revisions of the cells under `box`.
  void Touch(const platform::Rect& box);

  // Calls `check(item)` for each watched item whose cell changed since its
  // last check; an item counts as checked when `check` returns true.
  template <class Check>
  void CheckChanged(Check&& check);

  std::size_t size() const { return watchers_.size(); }

 private:
  struct Watcher {
    const std::uint64_t* revision;
    std::uint64_t checked;
    BlockSystem* item;
    Slot* slot;
  };

  void TouchEverything();

  // The grid's cells and the ring around it; watchers keep the address of
  // their cell's revision.
  CellTable<std::uint64_t, 1> revisions_;
  std::vector<Watcher> watchers_;
};

template <class Check>
void CoverWatch::CheckChanged(Check&& check) {
  for (Watcher& w : watchers_) {
    std::uint64_t now = *w.revision;
    if (now != w.checked && check(*w.item)) w.checked = now;
  }
}

}  // namespace placement
