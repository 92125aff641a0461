/*
 * Builds placed items, refills the objects of removed ones, and translates between placed items
 * and their stored form. For a stored item, StoredPictures finds the picture, StoredRecord makes
 * the record and CreatePlacedItem the object; PlacedItems goes the other way and reads the
 * children of the root back into block data. Creating and refilling must give the same look, so a
 * change to one usually needs the same change in the other.
 */
#include "placement/placed_item.h"

#include <string>

#include "placement/block_system.h"
#include "placement/category.h"
#include "placement/custom_sprite.h"
#include "placement/layers.h"
#include "placement/placed_item_index.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/core/game_object.h"
#include "platform/base/log.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"

namespace placement {

using platform::Resources;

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
  if (record->type == storage::ItemType::Wires && opacity == PlacedOpacity::ByCategory)
    renderer->color = {1, 1, 1, kWireOpacity};
  object->set_layer(CategoryLayer(record->type));
  object->AddComponent<platform::BoxCollider2D>();
  auto* placed = object->AddComponent<BlockSystem>();
  // The record is moved away here, so whatever reads it must stand above this line.
  placed->item = std::move(record);
  // Joining comes last, when the position, layer and record are in place.
  placed->JoinIndex(PlacedItemIndex::Of(root));
  return object;
}

void RefillPlacedItem(BlockSystem& placed, std::shared_ptr<Items> record, platform::SpritePtr picture,
                      platform::Vector3 position, PlacedOpacity opacity) {
  platform::GameObject& object = placed.gameObject();
  object.set_name(record->name);
  // Items share a spot when their rounded cells agree, so the exact positions may still differ:
  // 3.2 and 3 are both in cell 3.
  if (object.transform().position() != position) object.transform().set_position(position);
  platform::SpriteRenderer& renderer = *placed.rend;
  renderer.sprite = std::move(picture);
  renderer.sortingOrder = record->ZIndex;
  // Both cases set a colour, because the reused renderer may still be half transparent, as when an
  // opaque wire replaces an ordinary one.
  renderer.color = record->type == storage::ItemType::Wires && opacity == PlacedOpacity::ByCategory
                       ? platform::Color{1, 1, 1, kWireOpacity}
                       : platform::Color::White();
  // The material and flips may be left over from the former item; without the reset the new one
  // would inherit them.
  renderer.material = {};
  renderer.flipX = renderer.flipY = false;
  placed.Refill(std::move(record));
}

platform::SpritePtr FindItemSprite(std::string_view pictureName, storage::ItemType category) {
  std::string name(pictureName);
  if (auto sprite = Resources::LoadSprite(CategoryFolder(category) + "/" + name)) return sprite;
  if (auto sprite = Resources::LoadSprite(std::string(kAltFolder) + name)) return sprite;
  return Resources::LoadSprite(std::string(kSwitchFolder) + name);
}

std::shared_ptr<Items> StoredRecord(const std::string& name, platform::SpritePtr picture, storage::ItemType type,
                                    int zIndex) {
  if (!picture) {
    // SoilBlockRecord makes a new record at each call, so renaming this one changes no other item.
    // The stored type and order are dropped in favour of the soil block's own.
    auto soil = SoilBlockRecord();
    soil->name = name;
    return soil;
  }
  return std::make_shared<Items>(Items{name, std::move(picture), type, zIndex});
}

platform::SpritePtr StoredPictures::Find(const std::string& sprite, storage::ItemType type) {
  const bool custom = IsCustomName(sprite);
  // A custom picture does not depend on the category, so all custom names share one type in the
  // key; otherwise the same PNG would be decoded once per category.
  const Key key{sprite, custom ? storage::ItemType::Blocks : type};
  auto it = found_.find(key);
  // A failed look-up is kept too, as nullptr, so a missing picture is searched for only once.
  if (it == found_.end())
    it = found_.emplace(key, custom ? FindCustomSprite(custom_, sprite) : FindItemSprite(sprite, type)).first;
  return it->second;
}

namespace {

void CollectPlaced(platform::Transform& parent, std::vector<storage::BlockData>& out) {
  for (int i = 0; i < parent.childCount(); ++i) {
    platform::Transform& child = *parent.GetChild(i);
    auto* placed = child.gameObject().GetComponent<BlockSystem>();
    // Items withdrawn by a GridChange stay below the root until they are reused or destroyed;
    // without this test they would be stored as if still placed.
    if (placed && placed->item && !placed->withdrawn() && !child.gameObject().destroyPending()) {
      platform::Vector3 p = child.position();
      out.push_back({child.gameObject().name(), placed->item->spriteName(), placed->item->type, placed->item->ZIndex,
                     p.x, p.y, p.z});
    }
    // Goes down even when the child itself was skipped, so items nested below it are still found.
    // A parent comes before its own children in the result.
    CollectPlaced(child, out);
  }
}

}  // namespace

std::vector<storage::BlockData> PlacedItems(platform::Transform& root) {
  std::vector<storage::BlockData> items;
  CollectPlaced(root, items);
  return items;
}

std::shared_ptr<Items> SoilBlockRecord() {
  const Category& blocks = CategoryOf(storage::ItemType::Blocks);
  auto sprite = Resources::LoadSprite("Planner/Blocks/Soil Block");
  return std::make_shared<Items>(Items{"Soil Block", sprite, blocks.type, blocks.ZIndex});
}

}  // namespace placement
