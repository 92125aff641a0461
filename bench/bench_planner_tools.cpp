// The fill and the minimap in the planner scene.
// Fill: a click that fills every cell above the base rows (4,560) of an
// empty world with blocks, and one that replaces the 4,560 backgrounds
// above the base of a full world (19,200 items; its backgrounds all of one
// name) by another background, each with the drawn frame that shows it;
// undone untimed between rounds.
// Minimap: its step in a frame of a still full world (only the view's
// rectangle is looked at), its step in a frame after one item came (the
// picture drawn again), and whole drawn frames of the still full world with
// the minimap shown and hidden.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_clock.h"
#include "bench_planner.h"
#include "placement/build_system.h"
#include "placement/category.h"
#include "placement/block_system.h"
#include "placement/placed_item_index.h"
#include "placement/placed_item.h"
#include "placement/undo_redo.h"
#include "platform/core/game_object.h"
#include "tools/fill_tool.h"
#include "tools/minimap.h"

namespace {

using platform::GameObject;

constexpr const char* kWall = "Cave Background";

// The full varied world with every background a Cave Background.
storage::WorldData OneBackground() {
  storage::WorldData world = benchworlds::FullWorld(benchworlds::WorldKind::Varied);
  storage::WorldData kept = world;
  kept.list.Clear();
  for (storage::BlockData item : world.list.items()) {
    if (item.type == storage::ItemType::Backgrounds) item.name = item.sprite = kWall;
    kept.list.Add(item);
  }
  return kept;
}

struct Tools {
  explicit Tools(bool fullWorld) : screen(1280, 800) {
    if (fullWorld) {
      planner.xml->LoadStored(OneBackground());
      planner.engine.Frame(1.0 / 60);
    }
    planner.StopAutomaticSaves();
    GameObject* root = GameObject::Find(placement::kPlacementRootName);
    undo = root->GetComponent<placement::UndoRedo>();
    build = root->GetComponent<placement::BuildSystem>();
    fill = GameObject::Find("Fill")->GetComponent<tools::FillTool>();
    minimap = GameObject::Find("Minimap")->GetComponent<tools::Minimap>();
    planner.DrawnFrame(screen);
  }
  benchplanner::Planner planner;
  platform::Bitmap screen;
  placement::UndoRedo* undo = nullptr;
  placement::BuildSystem* build = nullptr;
  tools::FillTool* fill = nullptr;
  tools::Minimap* minimap = nullptr;
};

void FillRound(benchmark::State& state, Tools& tools, const char* hand, storage::ItemType type) {
  tools.build->item = std::make_shared<placement::Items>(
      placement::Items{hand, placement::FindItemSprite(hand, type), type, placement::CategoryOf(type).ZIndex});
  std::size_t cells = 0;
  double fillOnly = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    cells = tools.fill->FillAt({0, 0});
    fillOnly += benchclock::MillisecondsSince(start);
    tools.planner.DrawnFrame(tools.screen);
    state.PauseTiming();
    tools.undo->ActionUndo();
    tools.planner.DrawnFrame(tools.screen);
    state.ResumeTiming();
  }
  state.counters["cells"] = double(cells);
  state.counters["fill ms"] = fillOnly / double(state.iterations());
}

void BM_FillEmptyWorldInThePlanner(benchmark::State& state) {
  Tools tools(false);
  FillRound(state, tools, "Soil Block", storage::ItemType::Blocks);
}

void BM_FillReplacingTheBackgroundsOfAFullWorld(benchmark::State& state) {
  Tools tools(true);
  FillRound(state, tools, "Brick Background", storage::ItemType::Backgrounds);
}

void BM_MinimapStepOfAStillWorld(benchmark::State& state) {
  Tools tools(true);
  tools.minimap->Update();
  const int redraws = tools.minimap->redraws();
  for (auto _ : state) tools.minimap->Update();
  if (tools.minimap->redraws() != redraws) state.SkipWithError("the still world's picture was drawn again");
}

void BM_MinimapStepAfterAnItemCame(benchmark::State& state) {
  Tools tools(true);
  GameObject* root = GameObject::Find(placement::kPlacementRootName);
  const platform::Vector3 cell{0, 0, 0};
  const placement::BlockSystem* first =
      placement::PlacedItemIndex::Of(root->transform()).FindFirst(cell, [](const placement::BlockSystem&) { return true; });
  if (!first) return state.SkipWithError("no item on (0, 0)");
  const std::shared_ptr<placement::Items> record = first->item;
  bool away = false;
  for (auto _ : state) {
    state.PauseTiming();
    if (away)
      tools.build->AddBackItem(record, cell);
    else
      tools.build->RemoveBackItem(record, cell);
    away = !away;
    state.ResumeTiming();
    tools.minimap->Update();
  }
}

// A still full world's frame, and the interface's drawing in it alone.
void StillFrames(benchmark::State& state, bool shown) {
  Tools tools(true);
  if (tools.minimap->shown() != shown) tools.minimap->Toggle();
  tools.planner.DrawnFrame(tools.screen);
  std::vector<double> frames;
  double interface = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    tools.planner.engine.Frame(1.0 / 60);
    platform::Camera::RenderAllCameras(tools.screen);
    const auto drawn = std::chrono::steady_clock::now();
    platform::Canvas::RenderAll(tools.screen);
    interface += benchclock::MillisecondsSince(drawn);
    frames.push_back(benchclock::MillisecondsSince(start));
  }
  benchplanner::ReportFrames(state, frames);
  state.counters["interface ms"] = interface / double(state.iterations());
}

void BM_StillFullWorldFrameMinimapShown(benchmark::State& state) { StillFrames(state, true); }
void BM_StillFullWorldFrameMinimapHidden(benchmark::State& state) { StillFrames(state, false); }

BENCHMARK(BM_FillEmptyWorldInThePlanner)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FillReplacingTheBackgroundsOfAFullWorld)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MinimapStepOfAStillWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MinimapStepAfterAnItemCame)->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(BM_StillFullWorldFrameMinimapShown)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_StillFullWorldFrameMinimapHidden)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
