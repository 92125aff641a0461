// The brush in the planner scene over a full world (80 x 60 cells, each
// holding a background, a block, a prop and a wire: 19,200 placed items):
// accepting a filled rectangle over the whole grid and undoing it, redrawing
// the previews of that rectangle when a corner moves, and whole drawn frames
// with brush mode on and the previews shown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench_clock.h"
#include "placement/build_system.h"
#include "placement/placed_item.h"
#include "placement/undo_redo.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/resources.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"
#include "tools/brush.h"

namespace {

using platform::GameObject;
using platform::Vector2;

constexpr double kFrame = 1.0 / 60;

struct Planner {
  Planner() {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kPlannerScene);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    root = GameObject::Find(placement::kPlacementRootName);
    undo = root->GetComponent<placement::UndoRedo>();
    brush = GameObject::Find("Brush")->GetComponent<tools::Brush>();
    FillWorld();
  }
  void FillWorld() {
    const char* names[] = {"Stone Background", "Soil Block", "Bookshelf", "Wire"};
    const storage::ItemType types[] = {storage::ItemType::Backgrounds, storage::ItemType::Blocks,
                                       storage::ItemType::Props, storage::ItemType::Wires};
    for (int layer = 0; layer < 4; ++layer)
      for (int x = -39; x <= 40; ++x)
        for (int y = -29; y <= 30; ++y) {
          auto record = std::make_shared<placement::Items>(
              placement::Items{names[layer], placement::FindItemSprite(names[layer], types[layer]), types[layer], 3});
          placement::CreatePlacedItem(root->transform(), record, record->sprite, {float(x), float(y), 0});
        }
    engine.Frame(kFrame);
  }
  void PointAt(Vector2 cell) {
    const platform::Vector3 p = platform::Camera::main()->WorldToScreenPoint({cell.x, cell.y, 0});
    engine.input.SetMousePosition({p.x, p.y});
  }
  void ClickCell(Vector2 cell) {
    PointAt(cell);
    engine.input.SetMouseButton(0, true);
    engine.Frame(kFrame);
    engine.input.SetMouseButton(0, false);
    engine.Frame(kFrame);
  }
  // Brush mode on, corners at two opposite corners of the grid, the filled
  // rectangle drawn: 4,800 previews.
  void WholeGridStroke() {
    if (!brush->brush) brush->OnBrush();
    engine.Frame(kFrame);
    ClickCell({-39, -29});
    ClickCell({40, 30});
    brush->ChangeShape("2, true");
  }
  void DrawnFrame(platform::Bitmap& screen) {
    engine.Frame(kFrame);
    platform::Camera::RenderAllCameras(screen);
    platform::Canvas::RenderAll(screen);
  }

  testsupport::TempHome home;
  platform::Engine engine;
  GameObject* root = nullptr;
  placement::UndoRedo* undo = nullptr;
  tools::Brush* brush = nullptr;
};

// The accept itself, then the end of its frame, where the 4,800 replaced
// blocks are destroyed. Undone (untimed) before the next round.
void BM_AcceptFilledWholeGridOverAFullWorld(benchmark::State& state) {
  Planner planner;
  double acceptOnly = 0;
  for (auto _ : state) {
    state.PauseTiming();
    planner.WholeGridStroke();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    planner.brush->OnAccept();
    acceptOnly += benchclock::MillisecondsSince(start);
    planner.engine.Frame(kFrame);
    state.PauseTiming();
    planner.undo->ActionUndo();
    planner.engine.Frame(kFrame);
    state.ResumeTiming();
  }
  state.counters["accept alone ms"] = acceptOnly / double(state.iterations());
  state.counters["items"] = double(planner.root->transform().childCount());
  state.SetLabel("9,600 actions, then the frame that ends it; goal 20 ms");
}
BENCHMARK(BM_AcceptFilledWholeGridOverAFullWorld)->Unit(benchmark::kMillisecond)->Iterations(10);

// One undo of that stroke, and the end of its frame.
void BM_UndoFilledWholeGridOverAFullWorld(benchmark::State& state) {
  Planner planner;
  double undoOnly = 0;
  for (auto _ : state) {
    state.PauseTiming();
    planner.WholeGridStroke();
    planner.brush->OnAccept();
    planner.engine.Frame(kFrame);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    planner.undo->ActionUndo();
    undoOnly += benchclock::MillisecondsSince(start);
    planner.engine.Frame(kFrame);
  }
  state.counters["undo alone ms"] = undoOnly / double(state.iterations());
  state.SetLabel("9,600 actions, then the frame that ends it; goal 20 ms");
}
BENCHMARK(BM_UndoFilledWholeGridOverAFullWorld)->Unit(benchmark::kMillisecond)->Iterations(10);

// A corner of the whole-grid rectangle moves by one row and back: the
// previews are redrawn for the new rectangle each time.
void BM_PreviewRedrawOnACornerMove(benchmark::State& state) {
  Planner planner;
  planner.WholeGridStroke();
  tools::Brush& brush = *planner.brush;
  bool shrunk = false;
  for (auto _ : state) {
    shrunk = !shrunk;
    brush.maxPos.y = shrunk ? 29.f : 30.f;
    brush.ChangeShape("2, false");
  }
  state.counters["previews"] = brush.previewCount();
  state.SetLabel("80 x 60 filled rectangle; goal 2 ms");
}
BENCHMARK(BM_PreviewRedrawOnACornerMove)->Unit(benchmark::kMicrosecond);

// Drawn frames with brush mode on, the whole-grid previews shown and the
// pointer moving over the world.
void BM_BrushModeFrameOfAFullWorld(benchmark::State& state) {
  Planner planner;
  planner.WholeGridStroke();
  platform::Bitmap screen(1280, 800);
  double slowest = 0;
  int step = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    planner.PointAt({float(step++ % 40 - 20), 0});
    planner.DrawnFrame(screen);
    slowest = std::max(slowest, benchclock::MillisecondsSince(start));
  }
  state.counters["slowest frame ms"] = slowest;
  state.counters["previews"] = planner.brush->previewCount();
  state.SetLabel("engine frame + drawing, 19,200 items and 4,800 previews; goal: every frame under 16 ms");
}
BENCHMARK(BM_BrushModeFrameOfAFullWorld)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
