// The fill's region over stored worlds: an empty world from its middle
// (every cell above the base rows, 4,560 of them), a world whose every
// cell above the base rows holds a Soil Block in each of the five
// categories (22,800 items, the same 4,560-cell region of blocks), and a
// 80 x 60 checkerboard of two blocks, where each region is one cell but the
// world is read whole.
#include <benchmark/benchmark.h>

#include <vector>

#include "storage/world_data.h"
#include "support/stored_item.h"
#include "tools/fill_region.h"

namespace {

using storage::BlockData;
using storage::ItemType;
using testsupport::StoredItem;

std::vector<BlockData> FullWorld() {
  std::vector<BlockData> world;
  for (ItemType type : {ItemType::Blocks, ItemType::Backgrounds, ItemType::Props, ItemType::Specials,
                        ItemType::Wires})
    for (int y = -26; y <= 30; ++y)
      for (int x = -39; x <= 40; ++x) world.push_back(StoredItem("Soil Block", type, x, y));
  return world;
}

std::vector<BlockData> Checkerboard() {
  std::vector<BlockData> world;
  for (int y = -26; y <= 30; ++y)
    for (int x = -39; x <= 40; ++x)
      world.push_back(StoredItem((x + y) % 2 == 0 ? "Soil Block" : "Stone Block", ItemType::Blocks, x, y));
  return world;
}

void Run(benchmark::State& state, const std::vector<BlockData>& world) {
  std::size_t cells = 0;
  for (auto _ : state) {
    std::vector<tools::FillCell> region = tools::FillRegion(world, "Glass Block", ItemType::Blocks, {0, 0});
    cells = region.size();
    benchmark::DoNotOptimize(region.data());
  }
  state.counters["cells"] = static_cast<double>(cells);
}

void BM_FillEmptyWorld(benchmark::State& state) { Run(state, {}); }
void BM_FillFullWorld(benchmark::State& state) { Run(state, FullWorld()); }
void BM_FillCheckerboard(benchmark::State& state) { Run(state, Checkerboard()); }

BENCHMARK(BM_FillEmptyWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillFullWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillCheckerboard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
