#include "placement/cover_watch.h"

#include "placement/placed_item_index.h"

namespace placement {
namespace {

// A box over more cells than this (a picture far larger than the grid)
// raises every cell instead.
constexpr std::int64_t kMostTouchedCells = 4096;

}  // namespace

void CoverWatch::Watch(BlockSystem& item, platform::Vector2 point, Slot* slot) {
  if (*slot != kNoSlot) return;
  const std::uint64_t& revision = revisions_.At(PlacedItemIndex::Cell(point.x), PlacedItemIndex::Cell(point.y));
  // One behind the cell, so the first pass checks the new item.
  watchers_.push_back({&revision, revision - 1, &item, slot});
  *slot = Slot(watchers_.size() - 1);
}

void CoverWatch::Unwatch(Slot* slot) {
  if (*slot == kNoSlot || *slot >= watchers_.size()) return;
  Watcher& gone = watchers_[*slot];
  if (&gone != &watchers_.back()) {
    gone = watchers_.back();
    *gone.slot = *slot;
  }
  watchers_.pop_back();
  *slot = kNoSlot;
}

void CoverWatch::Touch(const platform::Rect& box) {
  int x0 = PlacedItemIndex::Cell(box.x), x1 = PlacedItemIndex::Cell(box.xMax());
  int y0 = PlacedItemIndex::Cell(box.y), y1 = PlacedItemIndex::Cell(box.yMax());
  if ((std::int64_t(x1) - x0 + 1) * (std::int64_t(y1) - y0 + 1) > kMostTouchedCells) return TouchEverything();
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      if (std::uint64_t* revision = revisions_.Find(x, y)) ++*revision;
    }
}

void CoverWatch::TouchEverything() {
  revisions_.ForEach([](std::uint64_t& revision) { ++revision; });
}

}  // namespace placement
