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
  const std::uint64_t& revision = Revision(PlacedItemIndex::Cell(point.x), PlacedItemIndex::Cell(point.y));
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
      if (std::uint64_t* inGrid = GridRevision(x, y))
        ++*inGrid;
      else if (auto far = far_.find(KeyOf(x, y)); far != far_.end())
        ++far->second;
    }
}

std::uint64_t* CoverWatch::GridRevision(int x, int y) {
  if (x < kMinX || x > kMaxX || y < kMinY || y > kMaxY) return nullptr;
  return &grid_[std::size_t(y - kMinY) * kWidth + std::size_t(x - kMinX)];
}

std::uint64_t& CoverWatch::Revision(int x, int y) {
  if (std::uint64_t* inGrid = GridRevision(x, y)) return *inGrid;
  return far_[KeyOf(x, y)];
}

void CoverWatch::TouchEverything() {
  for (auto& revision : grid_) ++revision;
  for (auto& far : far_) ++far.second;
}

}  // namespace placement
