/*
 * Converts a world's layer view to and from the short text kept in the preferences, and sorts
 * items into layer groups. LayerViewText writes parts split by semicolons, each a key, an equals
 * sign and its value; ReadLayerView takes them apart again and starts from a view with nothing
 * hidden or locked.
 */
#include "tools/layer_view.h"

#include "placement/custom_sprite.h"

namespace tools {
namespace {

// Indexed by the LayerGroup value, so the order must follow the enum. These names are also what
// the stored text holds: after a renaming, old entries would no longer be recognised.
constexpr std::array<std::string_view, kLayerGroups.size()> kNames = {"Blocks",   "Backgrounds", "Props",
                                                                      "Specials", "Wires",       "Custom"};

// Names come out in the order of kLayerGroups, so equal views give equal texts. A key with no
// group on is left out altogether.
void AddNames(std::string& text, std::string_view key, const std::array<bool, kLayerGroups.size()>& on) {
  std::string names;
  for (LayerGroup group : kLayerGroups)
    if (on[std::size_t(group)]) names += (names.empty() ? "" : ",") + std::string(LayerGroupName(group));
  if (names.empty()) return;
  text += (text.empty() ? "" : ";") + std::string(key) + "=" + names;
}

// Only ever turns groups on: from "Props,,Wires" the empty name is passed by and Props and Wires
// are set.
void ReadNames(std::string_view names, std::array<bool, kLayerGroups.size()>& on) {
  while (!names.empty()) {
    const std::size_t comma = names.find(',');
    if (auto group = LayerGroupFromName(names.substr(0, comma))) on[std::size_t(*group)] = true;
    names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
  }
}

}  // namespace

std::string_view LayerGroupName(LayerGroup group) { return kNames[std::size_t(group)]; }

std::optional<LayerGroup> LayerGroupFromName(std::string_view name) {
  for (LayerGroup group : kLayerGroups)
    if (LayerGroupName(group) == name) return group;
  return std::nullopt;
}

LayerGroup GroupOf(std::string_view itemName, storage::ItemType type) {
  // The name is tested before the type, or a custom block would be grouped by its category.
  if (placement::IsCustomName(itemName)) return LayerGroup::Custom;
  switch (type) {
    case storage::ItemType::Blocks: return LayerGroup::Blocks;
    case storage::ItemType::Backgrounds: return LayerGroup::Backgrounds;
    case storage::ItemType::Props: return LayerGroup::Props;
    case storage::ItemType::Wires: return LayerGroup::Wires;
    default: return LayerGroup::Specials;
  }
}

std::optional<storage::ItemType> DrawnCategory(LayerGroup group) {
  switch (group) {
    case LayerGroup::Blocks: return storage::ItemType::Blocks;
    case LayerGroup::Backgrounds: return storage::ItemType::Backgrounds;
    case LayerGroup::Props: return storage::ItemType::Props;
    case LayerGroup::Specials: return storage::ItemType::Specials;
    case LayerGroup::Wires: return storage::ItemType::Wires;
    case LayerGroup::Custom: return std::nullopt;
  }
  return std::nullopt;
}

std::string LayerViewText(const LayerView& view) {
  std::string text;
  AddNames(text, "hidden", view.hidden);
  AddNames(text, "locked", view.locked);
  if (view.pictureShownOnly) text += (text.empty() ? "" : ";") + std::string("picture=shown");
  return text;
}

LayerView ReadLayerView(std::string_view text) {
  LayerView view;
  // "hidden=Props;locked=Blocks" takes two rounds: the first sets hidden for Props, the second
  // locked for Blocks. A part without an equals sign or with another key changes nothing.
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const std::string_view part = text.substr(0, end);
    const std::size_t equals = part.find('=');
    if (equals != std::string_view::npos) {
      const std::string_view key = part.substr(0, equals), names = part.substr(equals + 1);
      if (key == "hidden") ReadNames(names, view.hidden);
      if (key == "locked") ReadNames(names, view.locked);
      if (key == "picture") view.pictureShownOnly = names == "shown";
    }
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return view;
}

std::string LayerViewPref(std::string_view worldName) { return "worldView/" + std::string(worldName); }

}  // namespace tools
