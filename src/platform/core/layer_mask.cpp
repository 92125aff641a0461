#include "platform/core/layer_mask.h"

#include <array>

namespace platform {
namespace {

// One collision layer per item category, the interface's own layer, and the
// layer of scene objects the build tools must never remove.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kLayerNames = {
    "Default", "UI", "Blocks", "Backgrounds", "Props", "Specials", "Wires", "Protected",
};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (kLayerNames[i] == name) return i;
  return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? kLayerNames[layer] : std::string_view{};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) mask |= Bit(NameToLayer(name));
  return mask;
}

}  // namespace platform
