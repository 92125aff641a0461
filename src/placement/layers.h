#pragma once
// The planner's collision layers and the rules built on them.
//
// Every placed item stands on its category's layer; a sixth layer,
// "Protected", holds scene objects of the planner's frame that the build
// tools never remove.
//
// Pictures of a world (the world picture and every thumbnail) draw the
// world's layers alone: the five categories, "Protected" (the base rows)
// and "Scenery" (the flat world background laid behind them). Everything a
// tool shows over the world (previews, markers, outlines, the grid) stays
// on the default layer and so never shows in a picture: a new tool needs
// nothing to keep out of them.
//
// Occupancy: which layers make a cell taken for an item in hand.
//   Blocks      -> Blocks, Props, Protected
//   Props       -> Props, Blocks, Protected
//   Backgrounds -> Backgrounds, Protected
//   Specials    -> Specials, Protected
//   Wires       -> Wires, Protected
// Each set holds its own category's layer so that items of one category
// never stack in a cell, and the protected layer so that the planner's frame
// (the base rows at the bottom of the world) takes its cells for every
// category: nothing is placed over it, and the preview shows its cells as
// taken. Beyond that the sets are exactly the removal table: whatever
// keeps an item from a cell, apart from the frame, can be removed with that
// same item in hand, so the user is never stuck with a cell they cannot
// clear without changing the hand. Blocks and props share a cell because
// the removal table crosses them; wires, specials and backgrounds may be
// laid over anything of another category.
#include <cstdint>
#include <string_view>

#include "platform/core/layer_mask.h"
#include "storage/item_type.h"

namespace placement {

// The layer a placed item of `type` stands on (Specials for unknown types).
int CategoryLayer(storage::ItemType type);
int ProtectedLayer();
// The layer of what a world's pictures draw behind its items.
int SceneryLayer();
// The layers a world's pictures draw (see above).
platform::LayerMask PictureLayers();

// The rendering layer of custom blocks. They stand on the Blocks layer (they
// take cells and are removed as blocks do) but can be left out of a view
// on their own; every other placed item keeps the first rendering layer.
std::uint32_t CustomBlockRenderingLayer();
std::uint32_t RenderingLayerOf(std::string_view itemName);

// The layers whose items the hand of category `hand` may remove.
platform::LayerMask RemovableLayers(storage::ItemType hand);
// An item on `layer` may be removed with an item of category `hand` in hand.
bool CanRemove(storage::ItemType hand, int layer);
// The layers that make a cell taken for an item of category `type`.
platform::LayerMask DefaultOccupancyLayers(storage::ItemType type);

}  // namespace placement
