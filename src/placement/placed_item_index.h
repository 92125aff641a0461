#pragma once
// The placed items below one placement root, by cell, so that undo and redo
// find the item at a position without walking the whole world. It sits on
// the placement root and is added there by the first placed item made below
// it. Items join it when they are made and leave when they are destroyed;
// among the items at one position the one that joined first is found first,
// which is the order of the root's children.
//
// It also runs the cover checks of the items below the root, each frame,
// for the items whose cell above changed (CoverWatch).
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "placement/cell_table.h"
#include "placement/cover_watch.h"
#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/render/sprite.h"
#include "storage/item_type.h"

namespace platform {
class Transform;
}

namespace placement {

class BlockSystem;
class OpenWorld;

class PlacedItemIndex : public platform::Component {
 public:
  // The cell an item joined in, which it leaves from.
  struct Key {
    int x = 0, y = 0;
  };

  PlacedItemIndex() = default;
  // A copied root starts empty: its items join as they start.
  PlacedItemIndex(const PlacedItemIndex& other) : Component(other) {}

  static PlacedItemIndex& Of(platform::Transform& root);

  // Returns the key the item must leave with.
  Key Join(BlockSystem& item, platform::Vector3 position);
  void Leave(BlockSystem& item, Key key);

  // The first live item standing on `position` (squared distance below
  // 1e-10) that `accept` takes, or nullptr.
  BlockSystem* FindFirst(platform::Vector3 position, const std::function<bool(const BlockSystem&)>& accept) const;

  std::size_t size() const { return count_; }
  // Grows with every item that joins or leaves: a view of the items made
  // at one count still holds at that count.
  std::uint64_t changeCount() const { return changes_; }

  CoverWatch& coverWatch() { return cover_; }
  void Update() override;

  // The cell of a coordinate, halves going up; used only to file items.
  static int Cell(float v);

  // The open world, looked up once per frame for all the items below the
  // root (a world loads thousands of items in one frame).
  OpenWorld* openWorld();

  // The shipped pictures of an item: items of one name, category and first
  // picture share them, so they are looked up once per frame for all of
  // them (a full world starts 19,200 items in one frame).
  struct ItemPictures {
    platform::SpritePtr alt;
    platform::SpritePtr ori;
    std::vector<platform::SpritePtr> frames;
  };
  const ItemPictures* FindPictures(const std::string& name, storage::ItemType type,
                                   const platform::SpritePtr& first);
  void KeepPictures(const std::string& name, storage::ItemType type, platform::SpritePtr first,
                    ItemPictures pictures);

 private:
  struct Entry {
    BlockSystem* item;
    std::uint64_t sequence;
  };

  CellTable<std::vector<Entry>, 16> cells_;
  CoverWatch cover_;
  std::size_t count_ = 0;
  std::uint64_t changes_ = 0;
  std::uint64_t nextSequence_ = 0;
  OpenWorld* openWorld_ = nullptr;
  std::int64_t openWorldFrame_ = -1;
  struct KeptPictures {
    storage::ItemType type;
    platform::SpritePtr first;
    ItemPictures pictures;
  };
  void ForgetPicturesOfEarlierFrames();
  std::unordered_map<std::string, std::vector<KeptPictures>> pictures_;
  std::int64_t picturesFrame_ = -1;
};

}  // namespace placement
