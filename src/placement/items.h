#pragma once
// The record of one item: the item in the user's hand, a catalogue entry,
// and every placed item, which owns a record of its own. Records are shared
// by pointer with the undo history, so a record is never changed once a
// placed item holds it; a change of look makes a new record instead.
#include <memory>
#include <string>

#include "platform/render/sprite.h"
#include "storage/item_type.h"

namespace placement {

struct Items {
  std::string name;
  platform::SpritePtr sprite;
  storage::ItemType type = storage::ItemType::Blocks;
  int ZIndex = 0;

  // The picture's name, as world files store it ("" without a picture).
  const std::string& spriteName() const;
};

std::shared_ptr<Items> CopyOf(const Items& item);
// A new record like `item` but drawing `sprite`.
std::shared_ptr<Items> WithSprite(const Items& item, platform::SpritePtr sprite);

}  // namespace placement
