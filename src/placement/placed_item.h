#pragma once
// Making a placed item: the one procedure behind loading a world, placing
// by hand, undo, redo and the brush, so that every placed item is built
// alike and joins the placement root's index.
//
// The item is a child of the placement root named after its record, drawn
// with the record's ZIndex as sorting order (wires at half opacity unless
// the caller asks for an opaque item, as the brush does), on its category's
// collision layer (Specials for an unknown category), with a box collider
// fitted to its picture and a BlockSystem holding the record itself.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "placement/items.h"
#include "platform/base/math.h"
#include "platform/render/sprite.h"
#include "storage/item_type.h"
#include "storage/world_data.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace placement {

class BlockSystem;

inline constexpr const char* kPlacementRootName = "Block Placement";
inline constexpr float kWireOpacity = 0.5f;

enum class PlacedOpacity { ByCategory, Opaque };

platform::GameObject* CreatePlacedItem(platform::Transform& root, std::shared_ptr<Items> record,
                                       platform::SpritePtr picture, platform::Vector3 position,
                                       PlacedOpacity opacity = PlacedOpacity::ByCategory);

// What destroying `placed` and making an item of `record` at `position` (in
// its cell and on its layer) leaves, made of the placed item's own objects:
// the item is then the newest one, in the index and among the colliders.
// Only for an item that CanRefill, and only through GridChange, which also
// orders it last among the root's children.
void RefillPlacedItem(BlockSystem& placed, std::shared_ptr<Items> record, platform::SpritePtr picture,
                      platform::Vector3 position, PlacedOpacity opacity);

// The picture stored under `pictureName` for an item of `category`: looked
// for in the category's folder, then in "Planner/Alt/", then in
// "Planner/Switch/". nullptr when none has it.
platform::SpritePtr FindItemSprite(std::string_view pictureName, storage::ItemType category);

// The record of a stored item: its own picture, category and order when the
// picture is found, else a Soil Block that keeps the stored name.
std::shared_ptr<Items> StoredRecord(const std::string& name, platform::SpritePtr picture, storage::ItemType type,
                                    int zIndex);

// The pictures of stored items: a custom block's from `custom` (the
// placeholder when its stored picture cannot be read), any other by
// FindItemSprite; each looked up (and a custom one decoded) once, however
// many items show it.
class StoredPictures {
 public:
  explicit StoredPictures(const std::vector<storage::CustomData>& custom) : custom_(custom) {}
  platform::SpritePtr Find(const std::string& sprite, storage::ItemType type);

 private:
  using Key = std::pair<std::string, storage::ItemType>;
  platform::SpritePtr FindCustomPicture(const std::string& sprite) const;
  const std::vector<storage::CustomData>& custom_;
  std::map<Key, platform::SpritePtr> found_;
};

// The placed items below `root` (and below them, as older worlds nest
// some) as a world file stores them, in the order of the children.
std::vector<storage::BlockData> PlacedItems(platform::Transform& root);

// The record of the item in hand when the planner opens and of items whose
// picture is lost: "Soil Block" of Blocks.
std::shared_ptr<Items> SoilBlockRecord();

}  // namespace placement
