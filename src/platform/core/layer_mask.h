#pragma once
// Named layers of scene objects and sets of them. The names are a fixed
// table of the engine, so a layer means the same thing in every scene and
// in every test; a mask has bit n set for layer n.
#include <initializer_list>
#include <string_view>

namespace platform {

struct LayerMask {
  int value = 0;

  static constexpr int kLayerCount = 32;
  static constexpr int kEverything = -1;
  static constexpr int kNothing = 0;

  // The layer's number, or -1 for a name that is not in the table.
  static int NameToLayer(std::string_view name);
  // The layer's name, or "" for a number without one.
  static std::string_view LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }
  // The mask holding one layer (0 for a number outside 0..31).
  static int Bit(int layer) { return layer >= 0 && layer < kLayerCount ? int(1u << layer) : 0; }

  bool Contains(int layer) const { return (value & Bit(layer)) != 0; }
  operator int() const { return value; }
};

}  // namespace platform
