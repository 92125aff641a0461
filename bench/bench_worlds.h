#pragma once
// Full worlds as users build them, for the benchmarks: every one of the
// 80 x 60 cells holds a background, a block or a prop (the two never share
// a cell), a special and a wire, each cell taking the next item of its
// category's catalogue (so neighbours differ, as in a real build, and the
// catalogue's animated items, lava, water, torches ..., stand where users
// place them) at the category's own drawing order. The lantern world puts
// an Oil Lantern in every special's place: 4,800 more half-transparent
// glows three cells wide, the most a world can ask of the drawing.
#include <string>
#include <vector>

#include "placement/category.h"
#include "platform/render/resources.h"
#include "storage/world_data.h"

namespace benchworlds {

enum class WorldKind { Varied, Lanterns };

inline const char* KindName(WorldKind kind) { return kind == WorldKind::Lanterns ? "lanterns" : "varied"; }

// The catalogue names of a category, as the palette lists them.
inline std::vector<std::string> CatalogueNames(storage::ItemType type) {
  std::vector<std::string> names;
  for (const auto& sprite : platform::Resources::LoadAllSprites(placement::CategoryFolder(type)))
    if (sprite->name.rfind("Custom", 0) != 0) names.push_back(sprite->name);
  return names;
}

// Needs the generated pictures (Resources::SetRoot) to name the items.
// A world of another `shift` holds another item in every cell.
inline storage::WorldData FullWorld(WorldKind kind, int shift = 0) {
  using storage::ItemType;
  struct Layer {
    ItemType type;
    std::vector<std::string> names;
  };
  std::vector<Layer> layers = {{ItemType::Backgrounds, CatalogueNames(ItemType::Backgrounds)},
                               {ItemType::Blocks, CatalogueNames(ItemType::Blocks)},
                               {ItemType::Specials, kind == WorldKind::Lanterns
                                                        ? std::vector<std::string>{"Oil Lantern"}
                                                        : CatalogueNames(ItemType::Specials)},
                               {ItemType::Wires, CatalogueNames(ItemType::Wires)}};
  const std::vector<std::string> props = CatalogueNames(ItemType::Props);
  storage::WorldData world;
  int cell = 0;
  for (const Layer& layer : layers)
    for (int x = -39; x <= 40; ++x)
      for (int y = -29; y <= 30; ++y, ++cell) {
        // Every other block's place holds a prop instead.
        const bool prop = layer.type == ItemType::Blocks && (x + y) % 2 == 0;
        const std::vector<std::string>& names = prop ? props : layer.names;
        const ItemType type = prop ? ItemType::Props : layer.type;
        if (names.empty()) continue;
        const std::string& name = names[(std::size_t(cell) * 7 + std::size_t(shift)) % names.size()];
        world.list.Add({name, name, type, placement::CategoryOf(type).ZIndex, float(x), float(y), 0});
      }
  return world;
}

}  // namespace benchworlds
