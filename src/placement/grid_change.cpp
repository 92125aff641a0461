/*
 * Carries out a batch of removals and placements while reusing the objects of removed items.
 * Remove withdraws a reusable item and files it under its cell and layer, Place takes one from the
 * same spot or makes a new object, and the destructor destroys the rest. A removal must come
 * before the placement that is to reuse it.
 */
#include "placement/grid_change.h"

#include "placement/block_system.h"
#include "placement/layers.h"
#include "placement/placed_item_index.h"
#include "platform/core/game_object.h"

namespace placement {

std::size_t GridChange::SpotHash::operator()(const Spot& s) const {
  std::size_t h = std::size_t(std::uint32_t(s.x));
  h = h * 0x9E3779B97F4A7C15ull + std::uint32_t(s.y);
  return h * 0x9E3779B97F4A7C15ull + std::uint32_t(s.layer);
}

GridChange::Spot GridChange::SpotOf(platform::Vector3 position, int layer) {
  return {PlacedItemIndex::Cell(position.x), PlacedItemIndex::Cell(position.y), layer};
}

GridChange::~GridChange() {
  for (auto& [spot, placed] : removed_) platform::Destroy(&placed->gameObject());
  // A reused object still has its old place among the children, so one reuse is enough to need the
  // reordering.
  if (tookOver_) root_.MoveToEnd(placed_);
}

void GridChange::Remove(BlockSystem& placed) {
  platform::GameObject& object = placed.gameObject();
  if (object.destroyPending()) return;
  if (!placed.CanRefill() || object.transform().parent() != &root_) {
    platform::Destroy(&object);
    return;
  }
  placed.Withdraw();
  // Several items may be filed under one spot; each placement there takes one of them.
  removed_.emplace(SpotOf(object.transform().position(), object.layer()), &placed);
}

platform::GameObject* GridChange::Place(std::shared_ptr<Items> record, platform::SpritePtr picture,
                                        platform::Vector3 position, PlacedOpacity opacity) {
  // Without a record there is no type to derive a layer from; CreatePlacedItem logs the error and
  // returns nullptr.
  if (!record) return CreatePlacedItem(root_, std::move(record), std::move(picture), position, opacity);
  platform::GameObject* object;
  auto taken = removed_.find(SpotOf(position, CategoryLayer(record->type)));
  if (taken != removed_.end()) {
    BlockSystem& placed = *taken->second;
    removed_.erase(taken);
    RefillPlacedItem(placed, std::move(record), std::move(picture), position, opacity);
    object = &placed.gameObject();
    tookOver_ = true;
  } else {
    object = CreatePlacedItem(root_, std::move(record), std::move(picture), position, opacity);
  }
  if (object) placed_.push_back(&object->transform());
  return object;
}

}  // namespace placement
