#pragma once
// One change of the grid: items removed and items placed, in order, leaving
// what destroying the removed ones and making the placed ones leaves.
//
// A placement on the cell and layer of an item removed earlier in the same
// change takes over that item's objects instead of making new ones
// (RefillPlacedItem). A brush stroke, a paste or their undo over a full
// world replaces thousands of items of one category cell by cell, and
// making and freeing their objects was most of its cost. A removed item
// leaves the index at once, so later look-ups in the change pass it by as
// they pass destroyed items by; the ones no placement took are destroyed
// when the change ends, and the placed ones are then ordered last among the
// root's children, in the order they were placed, as new items would be.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "placement/items.h"
#include "placement/placed_item.h"
#include "platform/base/math.h"
#include "platform/render/sprite.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace placement {

class BlockSystem;

class GridChange {
 public:
  explicit GridChange(platform::Transform& root) : root_(root) {}
  GridChange(const GridChange&) = delete;
  GridChange& operator=(const GridChange&) = delete;
  ~GridChange();

  platform::Transform& root() const { return root_; }
  void Remove(BlockSystem& placed);
  platform::GameObject* Place(std::shared_ptr<Items> record, platform::SpritePtr picture, platform::Vector3 position,
                              PlacedOpacity opacity = PlacedOpacity::ByCategory);

 private:
  struct Spot {
    int x, y, layer;
    bool operator==(const Spot&) const = default;
  };
  struct SpotHash {
    std::size_t operator()(const Spot& s) const;
  };
  static Spot SpotOf(platform::Vector3 position, int layer);

  platform::Transform& root_;
  std::unordered_multimap<Spot, BlockSystem*, SpotHash> removed_;
  std::vector<platform::Transform*> placed_;
  bool tookOver_ = false;
};

}  // namespace placement
