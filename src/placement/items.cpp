/*
 * Copies item records, so that a new picture leaves the shared record untouched.
 */
#include "placement/items.h"

namespace placement {

const std::string& Items::spriteName() const {
  // Static, so the returned reference outlives the call.
  static const std::string kNone;
  return sprite ? sprite->name : kNone;
}

std::shared_ptr<Items> CopyOf(const Items& item) { return std::make_shared<Items>(item); }

std::shared_ptr<Items> WithSprite(const Items& item, platform::SpritePtr sprite) {
  auto copy = CopyOf(item);
  copy->sprite = std::move(sprite);
  return copy;
}

}  // namespace placement
