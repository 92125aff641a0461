/*
 * Fills the item catalogue at start from the sprites in each category's folder. Loading only
 * appends, so the inventories are emptied first; calling a load method again by itself would list
 * its items twice.
 */
#include "placement/handler.h"

#include "placement/category.h"
#include "platform/render/resources.h"

namespace placement {

using storage::ItemType;

void Handler::Start() {
  EmptyAll();
  LoadBlocks();
  LoadProps();
  LoadBackground();
  LoadSpecials();
  LoadWires();
}

void Handler::OnApplicationQuit() { EmptyAll(); }

Inventory& Handler::InventoryOf(ItemType type) {
  // Chooses by the category's own type, the same one LoadCategory writes into the records, so a
  // type without a case here lands in the specials.
  switch (CategoryOf(type).type) {
    case ItemType::Blocks: return invBlocks;
    case ItemType::Backgrounds: return invBackgrounds;
    case ItemType::Props: return invProps;
    case ItemType::Wires: return invWires;
    default: return invSpecials;
  }
}

void Handler::LoadCategory(ItemType type) {
  const Category& category = CategoryOf(type);
  Inventory& inventory = InventoryOf(type);
  for (auto& sprite : platform::Resources::LoadAllSprites(CategoryFolder(type)))
    inventory.Add(std::make_shared<Items>(Items{sprite->name, sprite, category.type, category.ZIndex}));
}

void Handler::EmptyAll() {
  for (Inventory* inventory : {&invBlocks, &invProps, &invBackgrounds, &invSpecials, &invWires})
    inventory->Container.clear();
}

}  // namespace placement
