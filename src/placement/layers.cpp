/*
 * Maps item categories to layers and decides what the item in hand may replace. RemovableLayers
 * holds that rule; CanRemove and DefaultOccupancyLayers build on it and add the Protected layer's
 * part.
 */
#include "placement/layers.h"

#include "placement/category.h"
#include "placement/custom_sprite.h"

namespace placement {

using storage::ItemType;
using platform::LayerMask;

int CategoryLayer(ItemType type) { return LayerMask::NameToLayer(CategoryOf(type).name); }

int ProtectedLayer() { return LayerMask::NameToLayer("Protected"); }

int SceneryLayer() { return LayerMask::NameToLayer("Scenery"); }

LayerMask PictureLayers() {
  return {LayerMask::GetMask("Blocks", "Backgrounds", "Props", "Specials", "Wires", "Protected", "Scenery")};
}

std::uint32_t CustomBlockRenderingLayer() { return 2; }

std::uint32_t RenderingLayerOf(std::string_view itemName) {
  return IsCustomName(itemName) ? CustomBlockRenderingLayer() : 1;
}

LayerMask RemovableLayers(ItemType hand) {
  int own = LayerMask::Bit(CategoryLayer(hand));
  // Switches on the looked-up category, so a type outside the enumeration is handled as Specials,
  // matching own.
  switch (CategoryOf(hand).type) {
    case ItemType::Blocks:
    case ItemType::Props:
      return {LayerMask::GetMask("Blocks", "Props")};
    default:
      return {own};
  }
}

bool CanRemove(ItemType hand, int layer) { return layer != ProtectedLayer() && RemovableLayers(hand).Contains(layer); }

// For Blocks this is Blocks, Props and Protected: a protected item occupies its cell although
// CanRemove refuses it.
LayerMask DefaultOccupancyLayers(ItemType type) {
  return {RemovableLayers(type).value | LayerMask::Bit(ProtectedLayer())};
}

}  // namespace placement
