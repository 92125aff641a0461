#pragma once
// Named layers of scene objects and sets of them. The names are a fixed
// table of the engine, so a layer means the same thing in every scene and
// in every test; a mask has bit n set for layer n. Everything here can be
// worked out while compiling, so naming a layer costs nothing at run time.
#include <array>
#include <initializer_list>
#include <string_view>

namespace platform {

struct LayerMask {
  int value = 0;

  static constexpr int kLayerCount = 32;
  static constexpr int kEverything = -1;
  static constexpr int kNothing = 0;

  // One collision layer per item category, the interface's own layer, the
  // layer of scene objects the build tools must never remove, and the
  // scenery a picture draws behind the items.
  static constexpr std::array<std::string_view, kLayerCount> kLayerNames = {
      "Default", "UI", "Blocks", "Backgrounds", "Props", "Specials", "Wires", "Protected", "Scenery",
  };

  // The layer's number, or -1 for a name that is not in the table.
  static constexpr int NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
      if (kLayerNames[std::size_t(i)] == name) return i;
    return -1;
  }
  // The layer's name, or "" for a number without one.
  static constexpr std::string_view LayerToName(int layer) {
    return layer >= 0 && layer < kLayerCount ? kLayerNames[std::size_t(layer)] : std::string_view{};
  }
  // The mask of the named layers; unknown names add nothing.
  static constexpr int GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) mask |= Bit(NameToLayer(name));
    return mask;
  }
  template <class... Names>
  static constexpr int GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }
  // The mask holding one layer (0 for a number outside 0..31).
  static constexpr int Bit(int layer) { return layer >= 0 && layer < kLayerCount ? int(1u << layer) : 0; }

  constexpr bool Contains(int layer) const { return (value & Bit(layer)) != 0; }
  constexpr operator int() const { return value; }
};

}  // namespace platform
