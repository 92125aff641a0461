/*
 * Files placed items by the cell they joined in and answers which one stands at a position. Join
 * gives each item a rising sequence number and a key, Leave takes the item out by that key, and
 * FindFirst compares the numbers to pick the earliest. The component also runs the cover checks
 * each frame and holds two lookups, the open world and the shipped pictures, that are renewed when
 * the engine's frame count changes.
 */
#include "placement/placed_item_index.h"

#include <algorithm>
#include <cmath>

#include "placement/block_system.h"
#include "placement/grid.h"
#include "placement/open_world.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace placement {
namespace {

// Positions within this of a cell border are looked for on both sides.
constexpr float kBorderSlack = 1e-5f;
// Well inside the range of int, so the cast in Cell is defined and FindFirst can step one past the
// last cell without overflow.
constexpr double kCellLimit = 1 << 30;

bool IsLive(const BlockSystem& item) { return !item.destroyPending() && !item.gameObject().destroyPending(); }

}  // namespace

PlacedItemIndex& PlacedItemIndex::Of(platform::Transform& root) {
  auto* index = root.gameObject().GetComponent<PlacedItemIndex>();
  return index ? *index : *root.gameObject().AddComponent<PlacedItemIndex>();
}

// Adding a half and flooring sends halves up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
// NaN and infinities are filed in cell 0.
int PlacedItemIndex::Cell(float v) {
  double cell = std::floor(double(v) + 0.5);
  if (!std::isfinite(cell)) return 0;
  return static_cast<int>(std::clamp(cell, -kCellLimit, kCellLimit));
}

// Appending keeps every cell's entries in rising sequence, which the early exit in FindFirst
// relies on. The caller keeps the key because the item's position may have changed by the time it
// leaves.
PlacedItemIndex::Key PlacedItemIndex::Join(BlockSystem& item, platform::Vector3 position) {
  const Key key{Cell(position.x), Cell(position.y)};
  cells_.At(key.x, key.y).push_back({&item, nextSequence_++});
  ++count_;
  ++changes_;
  return key;
}

// An item not filed under `key` is ignored and the counts stay as they are. Erasing in place, not
// swapping with the last entry, preserves the rising sequence.
void PlacedItemIndex::Leave(BlockSystem& item, Key key) {
  std::vector<Entry>* entries = cells_.Find(key.x, key.y);
  if (!entries) return;
  auto it = std::find_if(entries->begin(), entries->end(), [&](const Entry& e) { return e.item == &item; });
  if (it == entries->end()) return;
  entries->erase(it);
  --count_;
  ++changes_;
  if (entries->empty()) cells_.DropFar(key.x, key.y);
}

BlockSystem* PlacedItemIndex::FindFirst(platform::Vector3 position,
                                        const std::function<bool(const BlockSystem&)>& accept) const {
  const Entry* best = nullptr;
  // Usually one cell is visited. At x = 2.5 the slack reaches 2.49999 and 2.50001, so cells 2 and
  // 3 are both searched.
  for (int x = Cell(position.x - kBorderSlack); x <= Cell(position.x + kBorderSlack); ++x)
    for (int y = Cell(position.y - kBorderSlack); y <= Cell(position.y + kBorderSlack); ++y) {
      const std::vector<Entry>* entries = cells_.Find(x, y);
      if (!entries) continue;
      for (const Entry& e : *entries) {
        // Later entries of this cell have still higher numbers, so none can beat the best one
        // found.
        if (best && best->sequence < e.sequence) break;
        if (IsLive(*e.item) && SameCell(e.item->transform().position(), position) && accept(*e.item)) {
          best = &e;
          break;
        }
      }
    }
  return best ? best->item : nullptr;
}

void PlacedItemIndex::Update() {
  cover_.CheckChanged([](BlockSystem& item) {
    if (!item.isActiveAndEnabled()) return false;
    item.CheckCover();
    return true;
  });
}

// Objects are destroyed only at the end of a frame, so a world found in
// this frame is still there for the rest of it.
OpenWorld* PlacedItemIndex::openWorld() {
  std::int64_t frame = platform::Engine::Current().time.frameCount;
  if (frame != openWorldFrame_) {
    openWorld_ = OpenWorld::Find();
    openWorldFrame_ = frame;
  }
  return openWorld_;
}

void PlacedItemIndex::ForgetPicturesOfEarlierFrames() {
  std::int64_t frame = platform::Engine::Current().time.frameCount;
  if (frame == picturesFrame_) return;
  pictures_.clear();
  picturesFrame_ = frame;
}

// nullptr means nothing was kept in this frame, and the caller is to look the pictures up and hand
// them to KeepPictures. Use the returned pointer at once: a further KeepPictures under the same
// name, or the next frame, can invalidate it.
const PlacedItemIndex::ItemPictures* PlacedItemIndex::FindPictures(const std::string& name, storage::ItemType type,
                                                                   const platform::SpritePtr& first) {
  ForgetPicturesOfEarlierFrames();
  auto kept = pictures_.find(name);
  if (kept == pictures_.end()) return nullptr;
  for (const KeptPictures& k : kept->second)
    if (k.type == type && k.first == first) return &k.pictures;
  return nullptr;
}

void PlacedItemIndex::KeepPictures(const std::string& name, storage::ItemType type, platform::SpritePtr first,
                                   ItemPictures pictures) {
  ForgetPicturesOfEarlierFrames();
  pictures_[name].push_back({type, std::move(first), std::move(pictures)});
}

}  // namespace placement
