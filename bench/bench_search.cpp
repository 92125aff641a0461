// The item search over a catalogue of 1,000 names with a 12-letter query:
// the ranking alone, and the search's whole frame while the field holds
// the query (the ten names stay, so nothing is rebuilt).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "placement/inventory.h"
#include "platform/base/name_ranking.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_factory.h"
#include "tools/search_handler.h"

namespace {

// The count of twelve takes in the space: 5 + 1 + 6.
constexpr const char* kQuery = "glass blocks";  // 12 letters
constexpr int kNames = 1000;

// Names as the catalogue spells them: a material and a kind, 8 to 24 letters.
std::vector<std::string> CatalogueNames() {
  const char* materials[] = {"Soil", "Stone", "Glass", "Wooden", "Marble", "Dark Brick", "Sand", "Obsidian",
                             "Golden", "Crystal", "Mossy", "Lava", "Steel", "Paper", "Bamboo", "Coral",
                             "Frozen", "Haunted", "Neon", "Royal", "Rusty", "Ancient", "Cloud", "Candy",
                             "Jungle"};
  const char* kinds[] = {"Block", "Background", "Door", "Window", "Lamp", "Chair", "Sign", "Platform",
                         "Pillar", "Crate", "Fence", "Wire", "Torch", "Table", "Shelf", "Banner",
                         "Stairs", "Bed", "Chest", "Vase", "Statue", "Rug", "Flag", "Pipe",
                         "Plank", "Lantern", "Bench", "Gate", "Roof", "Wall", "Bush", "Tree",
                         "Rock", "Sail", "Mast", "Anvil", "Bones", "Pot", "Fan", "Clock"};
  std::vector<std::string> names;
  // The first index turns fastest, so i = 27 gives materials[2] and kinds[1], "Glass Background".
  // The 25 x 40 pairs make exactly 1,000 different names; a larger kNames would start repeating
  // them. The 25 and 40 must match the lengths of the two arrays: too large a divisor reads past
  // the end, too small a one leaves entries unused.
  for (int i = 0; names.size() < std::size_t(kNames); ++i)
    names.push_back(std::string(materials[i % 25]) + " " + kinds[(i / 25) % 40]);
  return names;
}

void BM_RankThousandNames(benchmark::State& state) {
  platform::NameRanking ranking;
  ranking.SetNames(CatalogueNames());
  // The names are set once before the loop, so only the ranking is timed. Handing the result's
  // data to DoNotOptimize keeps the compiler from dropping the call.
  for (auto _ : state) benchmark::DoNotOptimize(ranking.Rank(kQuery).data());
  state.SetLabel("1,000 names, 12-letter query; goal 0.2 ms");
}
// In microseconds, the 0.2 ms goal reads as 200.
BENCHMARK(BM_RankThousandNames)->Unit(benchmark::kMicrosecond);

void BM_SearchFrameOverThousandNames(benchmark::State& state) {
  platform::Engine engine;
  placement::Inventory blocks;
  for (const std::string& name : CatalogueNames())
    blocks.Add(std::make_shared<placement::Items>(placement::Items{name, nullptr, storage::ItemType::Blocks, 3}));
  platform::UiFactory ui;
  auto* canvas = ui.CreateCanvas("Canvas");
  auto* field = ui.CreateInputField("searchInput", &canvas->transform());
  auto* panel = ui.CreatePanel("searchResults", &canvas->transform(), platform::Color::White());
  auto* search = canvas->gameObject().AddComponent<tools::SearchHandler>();
  search->txt = field;
  search->temp = panel->gameObject().GetComponent<platform::RectTransform>();
  search->invBlocks = &blocks;
  // The lambda holds its own copy of the factory, and mutable lets it call non-const methods on
  // that copy. The sprite argument is ignored, so results are buttons without a picture or
  // caption.
  search->resultTemplate = [ui](platform::Transform& parent, const platform::SpritePtr&) mutable {
    return &ui.CreateButton("Result", &parent, "")->gameObject();
  };
  field->set_text(kQuery);
  // One whole frame runs untimed with the query already in the field, which keeps its set-up work
  // out of the figure.
  engine.Frame(1.0 / 60);
  // Update is called directly, so the rest of an engine frame is not measured.
  for (auto _ : state) search->Update();
  // Reported so that a run whose search found nothing shows up as zero.
  state.counters["results"] = double(search->current.size());
  state.SetLabel("a frame of the search while the field holds the query; goal 0.2 ms");
}
BENCHMARK(BM_SearchFrameOverThousandNames)->Unit(benchmark::kMicrosecond);

}  // namespace

// This defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
