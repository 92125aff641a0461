#pragma once
// Finding a catalogue item by the name of the button that offers it: the
// first entry with that name, searching blocks, props, backgrounds,
// specials and wires in this order, each in list order. The palette's item
// buttons and the search results look items up this way.
#include <array>
#include <memory>
#include <string_view>

#include "placement/inventory.h"
#include "placement/items.h"

namespace tools {

using CatalogueOrder = std::array<const placement::Inventory*, 5>;

// nullptr when no entry has the name; missing lists are skipped.
std::shared_ptr<placement::Items> FindCatalogueItem(const CatalogueOrder& lists, std::string_view name);

}  // namespace tools
