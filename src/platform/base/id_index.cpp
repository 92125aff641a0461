/*
 * Keeps hash and id pairs in a table whose size is a power of two, so a mask wraps the probe; at
 * most half full, it leaves an empty slot to end each walk.
 */
#include "platform/base/id_index.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::size_t kFewestSlots = 256;

}  // namespace

void IdIndex::Add(std::uint32_t hash, int id) {
  // Counts the entry going in: with 256 slots, the 129th Add grows the table first.
  if (2 * (count_ + 1) > slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = hash & mask;
  while (slots_[slot].id != kNone) slot = (slot + 1) & mask;
  slots_[slot] = {hash, id};
  ++count_;
}

void IdIndex::Grow() {
  std::vector<Slot> old(std::max(kFewestSlots, 2 * slots_.size()), Slot{0, kNone});
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.id == kNone) continue;
    std::size_t slot = s.hash & mask;
    while (slots_[slot].id != kNone) slot = (slot + 1) & mask;
    slots_[slot] = s;
  }
}

void IdIndex::Clear() {
  std::fill(slots_.begin(), slots_.end(), Slot{0, kNone});
  count_ = 0;
}

}  // namespace platform
