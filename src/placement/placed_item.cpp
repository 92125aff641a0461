/*
 * Turns stored items into scene objects and back again. StoredPictures and StoredRecord supply the
 * picture and the record, CreatePlacedItem builds a child of the placement root from them and
 * enters it in the root's PlacedItemIndex, and RefillPlacedItem gives an existing object a new
 * record instead. PlacedItems goes the other way, walking the root's children into the form a
 * world file holds. The record is shared with the item's BlockSystem, and its presence there is
 * what marks an object as a placed item to be stored.
 */
#include "placement/placed_item.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "placement/block_system.h"
#include "placement/category.h"
#include "placement/custom_sprite.h"
#include "placement/layers.h"
#include "placement/placed_item_index.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/worker_pool.h"
#include "platform/base/log.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"

namespace placement {

using platform::Resources;

// Returns the new object, or nullptr when there is no record; that test comes before anything is
// created, so a refused call leaves no empty child under the root.
platform::GameObject* CreatePlacedItem(platform::Transform& root, std::shared_ptr<Items> record,
                                       platform::SpritePtr picture, platform::Vector3 position,
                                       PlacedOpacity opacity) {
  if (!record) {
    platform::Log::Error("a placed item needs an item record");
    return nullptr;
  }
  auto* object = platform::GameObject::Create(record->name, &root);
  object->transform().set_position(position);
  auto* renderer = object->AddComponent<platform::SpriteRenderer>();
  renderer->sprite = std::move(picture);
  renderer->sortingOrder = record->ZIndex;
  renderer->renderingLayerMask = RenderingLayerOf(record->name);
  if (record->type == storage::ItemType::Wires && opacity == PlacedOpacity::ByCategory)
    renderer->color = {1, 1, 1, kWireOpacity};
  object->set_layer(CategoryLayer(record->type));
  object->AddComponent<platform::BoxCollider2D>();
  auto* placed = object->AddComponent<BlockSystem>();
  // The record is moved out only here, because the name, ZIndex and type are read through it above
  // and the pointer is null after the move.
  placed->item = std::move(record);
  // Of adds the index to the root if this is its first item, so callers need not prepare the root.
  placed->JoinIndex(PlacedItemIndex::Of(root));
  return object;
}

// `record` must not be null, as it is read at once. Whatever CreatePlacedItem sets on a fresh
// renderer has to be set here too, or the item would show traces of its former record.
void RefillPlacedItem(BlockSystem& placed, std::shared_ptr<Items> record, platform::SpritePtr picture,
                      platform::Vector3 position, PlacedOpacity opacity) {
  platform::GameObject& object = placed.gameObject();
  object.set_name(record->name);
  if (object.transform().position() != position) object.transform().set_position(position);
  platform::SpriteRenderer& renderer = *placed.rend;
  renderer.sprite = std::move(picture);
  renderer.sortingOrder = record->ZIndex;
  renderer.renderingLayerMask = RenderingLayerOf(record->name);
  // White is written out for the other cases because the object may have been a half transparent
  // wire before.
  renderer.color = record->type == storage::ItemType::Wires && opacity == PlacedOpacity::ByCategory
                       ? platform::Color{1, 1, 1, kWireOpacity}
                       : platform::Color::White();
  renderer.material = {};
  renderer.flipX = renderer.flipY = false;
  placed.Refill(std::move(record));
}

// The first folder that has the picture wins, so a picture in the category's own folder hides one
// of the same name in the two shared folders.
platform::SpritePtr FindItemSprite(std::string_view pictureName, storage::ItemType category) {
  std::string name(pictureName);
  if (auto sprite = Resources::LoadSprite(CategoryFolder(category) + "/" + name)) return sprite;
  if (auto sprite = Resources::LoadSprite(std::string(kAltFolder) + name)) return sprite;
  return Resources::LoadSprite(std::string(kSwitchFolder) + name);
}

// Without a picture, `type` and `zIndex` are ignored and the Soil Block's own are used.
// SoilBlockRecord makes a new record at each call, so renaming it here changes no other item.
std::shared_ptr<Items> StoredRecord(const std::string& name, platform::SpritePtr picture, storage::ItemType type,
                                    int zIndex) {
  if (!picture) {
    auto soil = SoilBlockRecord();
    soil->name = name;
    return soil;
  }
  return std::make_shared<Items>(Items{name, std::move(picture), type, zIndex});
}

platform::SpritePtr StoredPictures::Find(const std::string& sprite, storage::ItemType type) {
  const bool custom = IsCustomName(sprite);
  // A custom picture does not depend on the category, so its key is fixed to Blocks: "Custom3"
  // asked for as Blocks and as Props shares one entry. A failed lookup is kept as nullptr too and
  // is not repeated.
  const Key key{sprite, custom ? storage::ItemType::Blocks : type};
  auto it = found_.find(key);
  if (it == found_.end())
    it = found_.emplace(key, custom ? FindCustomPicture(sprite) : FindItemSprite(sprite, type)).first;
  return it->second;
}

// A stored picture that cannot be read is kept in the world; its items keep
// their names and show the placeholder until it can be replaced.
platform::SpritePtr StoredPictures::FindCustomPicture(const std::string& sprite) const {
  if (auto picture = FindCustomSprite(custom_, sprite)) return picture;
  // With no entry for the block at all the result is nullptr, which StoredRecord turns into a Soil
  // Block.
  return HasCustomEntryFor(custom_, sprite) ? UnreadableCustomSprite(sprite) : nullptr;
}

namespace {

void CollectPlaced(platform::Transform& parent, std::vector<storage::BlockData>& out);

void CollectItem(platform::Transform& child, std::vector<storage::BlockData>& out) {
  auto* placed = child.gameObject().GetComponent<BlockSystem>();
  if (placed && placed->item && !placed->withdrawn() && !child.gameObject().destroyPending()) {
    platform::Vector3 p = child.position();
    out.push_back({child.gameObject().name(), placed->item->spriteName(), placed->item->type, placed->item->ZIndex,
                   p.x, p.y, p.z});
  }
  // The children are walked even when this object itself was skipped, since a live item may be
  // nested below one that is not stored.
  CollectPlaced(child, out);
}

void CollectPlaced(platform::Transform& parent, std::vector<storage::BlockData>& out) {
  for (int i = 0; i < parent.childCount(); ++i) CollectItem(*parent.GetChild(i), out);
}

}  // namespace

// A full world's items are read on the engine's helper threads too, a share
// of the root's children each, so that a save stalls no frame: the calling
// thread waits among them, so nothing changes the scene meanwhile. Reading
// a world position brings its cache up to date; the root's is brought up to
// date first, so each item's is written only by the thread of its share.
std::vector<storage::BlockData> PlacedItems(platform::Transform& root) {
  constexpr int kChildrenAShare = 1024;
  root.position();
  const int children = root.childCount();
  // Rounds up: 2500 children make (2500 + 1023) / 1024 = 3 shares, the last holding children 2048
  // to 2499; no children make no shares. Each share fills its own vector, so the threads need no
  // lock.
  std::vector<std::vector<storage::BlockData>> shares(std::size_t((children + kChildrenAShare - 1) / kChildrenAShare));
  auto gather = [&](int share) {
    const int end = std::min(children, (share + 1) * kChildrenAShare);
    shares[std::size_t(share)].reserve(std::size_t(end - share * kChildrenAShare));
    for (int i = share * kChildrenAShare; i < end; ++i) CollectItem(*root.GetChild(i), shares[std::size_t(share)]);
  };
  if (platform::Engine::HasCurrent())
    platform::WorkerPool::Of(platform::Engine::Current()).ForEach(int(shares.size()), gather);
  else
    for (int share = 0; share < int(shares.size()); ++share) gather(share);
  std::vector<storage::BlockData> items;
  std::size_t count = 0;
  for (const auto& share : shares) count += share.size();
  items.reserve(count);
  // Joined by share number and not by which thread finished first, which keeps the order of the
  // children.
  for (auto& share : shares) std::move(share.begin(), share.end(), std::back_inserter(items));
  return items;
}

std::shared_ptr<Items> SoilBlockRecord() {
  const Category& blocks = CategoryOf(storage::ItemType::Blocks);
  auto sprite = Resources::LoadSprite("Planner/Blocks/Soil Block");
  return std::make_shared<Items>(Items{"Soil Block", sprite, blocks.type, blocks.ZIndex});
}

}  // namespace placement
