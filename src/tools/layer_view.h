#pragma once
// Which categories of the planner are hidden or locked: the world's view
// settings, kept in the preferences under the world's name (never in the
// world file, whose format stays as it is).
//
// A hidden category is not drawn in the planner (the world's pictures
// still show it); a locked one is changed by no tool: nothing of it is
// placed, removed, filled, brushed, cut, deleted, moved or turned. Custom
// blocks are a group of their own: hiding or locking them leaves the other
// blocks as they are (hiding Blocks hides every block, custom ones too, as
// they stand on the Blocks layer).
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "storage/item_type.h"

namespace tools {

enum class LayerGroup { Blocks, Backgrounds, Props, Specials, Wires, Custom };
inline constexpr std::array<LayerGroup, 6> kLayerGroups = {LayerGroup::Blocks,   LayerGroup::Backgrounds,
                                                           LayerGroup::Props,    LayerGroup::Specials,
                                                           LayerGroup::Wires,    LayerGroup::Custom};

// "Blocks" ... "Custom".
std::string_view LayerGroupName(LayerGroup group);
std::optional<LayerGroup> LayerGroupFromName(std::string_view name);
// The group of a placed item: Custom for a custom block, else its category.
LayerGroup GroupOf(std::string_view itemName, storage::ItemType type);
// The category a group's items are drawn on; none for Custom.
std::optional<storage::ItemType> DrawnCategory(LayerGroup group);

struct LayerView {
  std::array<bool, kLayerGroups.size()> hidden{};
  std::array<bool, kLayerGroups.size()> locked{};
  // The world picture leaves out what is hidden (thumbnails and restore
  // points always show the whole world).
  bool pictureShownOnly = false;

  bool Hidden(LayerGroup group) const { return hidden[std::size_t(group)]; }
  bool Locked(LayerGroup group) const { return locked[std::size_t(group)]; }
  bool Locks(std::string_view itemName, storage::ItemType type) const { return Locked(GroupOf(itemName, type)); }
  bool operator==(const LayerView&) const = default;
};

// "hidden=Props,Wires;locked=Blocks;picture=shown"; "" when nothing is
// hidden or locked and the picture shows everything.
std::string LayerViewText(const LayerView& view);
// The view a text of LayerViewText gives; names it does not know are
// passed by.
LayerView ReadLayerView(std::string_view text);
// The preference entry of a world's view.
std::string LayerViewPref(std::string_view worldName);

}  // namespace tools
