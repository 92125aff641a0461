// Pasting a selection of the whole world (80 x 60 cells, four categories:
// 19,200 items) into a full world of the same four categories, so every
// pasted item takes the place of one, through the select tool as a click
// places it; and the undo of that paste. Shipped art beside the program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "bench_clock.h"
#include "placement/build_system.h"
#include "placement/category.h"
#include "placement/grid.h"
#include "placement/grid_change.h"
#include "placement/placed_item.h"
#include "placement/selection.h"
#include "placement/selection_grid.h"
#include "placement/selection_text.h"
#include "placement/undo_redo.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/services/clipboard.h"
#include "tools/select_tool.h"

namespace {

using namespace placement;
using platform::GameObject;
using storage::ItemType;

constexpr double kFrame = 1.0 / 60;

struct Kind {
  const char* name;
  ItemType type;
};

constexpr Kind kWorldKinds[] = {{"Soil Block", ItemType::Blocks},
                                {"Cave Background", ItemType::Backgrounds},
                                {"Checkpoint", ItemType::Specials},
                                {"Horizontal Wire", ItemType::Wires}};

std::vector<storage::BlockData> EveryCell() {
  std::vector<storage::BlockData> items;
  for (const Kind& kind : kWorldKinds)
    for (int y = kMinCellY; y <= kMaxCellY; ++y)
      for (int x = kMinCellX; x <= kMaxCellX; ++x)
        items.push_back({kind.name, kind.name, kind.type, CategoryOf(kind.type).ZIndex, float(x), float(y), 0});
  return items;
}

class FullWorldPaste {
 public:
  FullWorldPaste() {
    platform::Resources::SetRoot(std::filesystem::canonical("/proc/self/exe").parent_path() / "resources");
    auto* camera = GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    camera->orthographicSize = 32;
    camera->transform().set_position({0, 0, -10});
    root = GameObject::Create(kPlacementRootName);
    root->AddComponent<BuildSystem>();
    undo = root->AddComponent<UndoRedo>();
    tool = GameObject::Create("Select Tool")->AddComponent<tools::SelectTool>();
    tool->placement = root;
    tool->undoRedo = undo;
    const std::vector<storage::BlockData> items = EveryCell();
    {
      GridChange filling(root->transform());
      PlaceOnGrid(filling, items, {});
    }
    const CellRect world{kMinCellX, kMinCellY, kMaxCellX, kMaxCellY};
    platform::Clipboard::SetText(SelectionToText(CopySelection(items, {}, world)));
    engine.Frame(kFrame);
    engine.Frame(kFrame);
  }

  void StartPaste() {
    tool->Paste();
    engine.Frame(kFrame);
  }
  void Place() { tool->PlaceAt({float(kMinCellX), float(kMinCellY)}); }
  void Frames() {
    engine.Frame(kFrame);
    engine.Frame(kFrame);
  }

  platform::Engine engine;
  GameObject* root = nullptr;
  UndoRedo* undo = nullptr;
  tools::SelectTool* tool = nullptr;
};

// From the click to the pasted items on the grid and the undo step kept,
// then the end of that frame, where the 19,200 replaced items are destroyed
// and the new ones start: what the user waits for.
void BM_PasteFullWorldSelectionIntoFullWorld(benchmark::State& state) {
  FullWorldPaste world;
  double placeOnly = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.StartPaste();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    world.Place();
    placeOnly += benchclock::MillisecondsSince(start);
    world.engine.Frame(kFrame);
    state.PauseTiming();
    world.Frames();
    world.undo->ActionUndo();
    world.Frames();
    state.ResumeTiming();
  }
  state.counters["place alone ms"] = placeOnly / double(state.iterations());
  state.counters["items"] = double(world.tool->pasted().items.size());
  state.SetLabel("the click, then the frame that ends it; goal 30 ms");
}
BENCHMARK(BM_PasteFullWorldSelectionIntoFullWorld)->Unit(benchmark::kMillisecond)->Iterations(20);

// Undo of that paste: 19,200 items removed and the 19,200 they replaced
// made again, then the end of that frame.
void BM_UndoFullWorldPaste(benchmark::State& state) {
  FullWorldPaste world;
  double undoOnly = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.StartPaste();
    world.Place();
    world.Frames();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    world.undo->ActionUndo();
    undoOnly += benchclock::MillisecondsSince(start);
    world.engine.Frame(kFrame);
    state.PauseTiming();
    world.Frames();
    state.ResumeTiming();
  }
  state.counters["undo alone ms"] = undoOnly / double(state.iterations());
  state.SetLabel("the undo, then the frame that ends it; goal 30 ms");
}
BENCHMARK(BM_UndoFullWorldPaste)->Unit(benchmark::kMillisecond)->Iterations(20);

// For comparison, not a goal: Ctrl+V reading the clipboard and making the preview.
void BM_StartFullWorldPaste(benchmark::State& state) {
  FullWorldPaste world;
  for (auto _ : state) {
    world.tool->Paste();
    state.PauseTiming();
    world.tool->CancelPaste();
    world.Frames();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartFullWorldPaste)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
