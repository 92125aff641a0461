// The brush in the planner scene over its full varied world (19,200 placed
// items, animated ones where users place them): accepting a filled
// rectangle over the whole width and a quarter, a half or all of the rows,
// and its undo and redo, each timed with the drawn frame that shows it;
// redrawing the previews of the whole-grid rectangle when a corner moves,
// and whole drawn frames with brush mode on and the previews shown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "bench_clock.h"
#include "bench_planner.h"
#include "placement/grid.h"
#include "placement/placed_item.h"
#include "placement/undo_redo.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "tools/brush.h"

namespace {

using platform::GameObject;
using platform::Vector2;
using placement::kMaxCellX;
using placement::kMaxCellY;
using placement::kMinCellX;
using placement::kMinCellY;

constexpr int kRows = kMaxCellY - kMinCellY + 1;

struct Painter {
  Painter() : screen(1280, 800) {
    planner.FillWorld();
    planner.StopAutomaticSaves();
    undo = GameObject::Find(placement::kPlacementRootName)->GetComponent<placement::UndoRedo>();
    brush = GameObject::Find("Brush")->GetComponent<tools::Brush>();
  }
  void PointAt(Vector2 cell) {
    const platform::Vector3 p = platform::Camera::main()->WorldToScreenPoint({cell.x, cell.y, 0});
    planner.engine.input.SetMousePosition({p.x, p.y});
  }
  void ClickCell(Vector2 cell) {
    PointAt(cell);
    planner.engine.input.SetMouseButton(0, true);
    ShownFrame();
    planner.engine.input.SetMouseButton(0, false);
    ShownFrame();
  }
  // Brush mode on, corners at the grid's bottom left and the right end of
  // row `rows`, the filled rectangle drawn: 80 x `rows` previews.
  void Stroke(int rows) {
    if (!brush->brush) brush->OnBrush();
    ShownFrame();
    ClickCell({float(kMinCellX), float(kMinCellY)});
    ClickCell({float(kMaxCellX), float(kMinCellY + rows - 1)});
    brush->ChangeShape("2, true");
  }
  void ShownFrame() { planner.DrawnFrame(screen); }

  benchplanner::Planner planner;
  platform::Bitmap screen;
  placement::UndoRedo* undo = nullptr;
  tools::Brush* brush = nullptr;
};

// Times `action` and the frame that shows it, with `before` and `after`
// run untimed around each round.
void TimeAction(benchmark::State& state, Painter& painter, const std::function<void()>& before,
                const std::function<void()>& action, const std::function<void()>& after) {
  double actionOnly = 0;
  for (auto _ : state) {
    state.PauseTiming();
    before();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    action();
    actionOnly += benchclock::MillisecondsSince(start);
    painter.ShownFrame();
    state.PauseTiming();
    after();
    state.ResumeTiming();
  }
  state.counters["action alone ms"] = actionOnly / double(state.iterations());
  state.counters["rows"] = double(state.range(0));
}

void BM_AcceptFilledRectangleOverAFullWorld(benchmark::State& state) {
  Painter painter;
  const int rows = int(state.range(0));
  TimeAction(
      state, painter, [&] { painter.Stroke(rows); }, [&] { painter.brush->OnAccept(); },
      [&] {
        painter.undo->ActionUndo();
        painter.ShownFrame();
      });
  state.SetLabel("the accept, then the frame that shows it; goal 20 ms for all rows");
}
BENCHMARK(BM_AcceptFilledRectangleOverAFullWorld)
    ->Arg(kRows / 4)->Arg(kRows / 2)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_UndoFilledRectangleOverAFullWorld(benchmark::State& state) {
  Painter painter;
  const int rows = int(state.range(0));
  TimeAction(
      state, painter,
      [&] {
        painter.Stroke(rows);
        painter.brush->OnAccept();
        painter.ShownFrame();
      },
      [&] { painter.undo->ActionUndo(); }, [&] { painter.ShownFrame(); });
  state.SetLabel("the undo, then the frame that shows it; goal 20 ms for all rows");
}
BENCHMARK(BM_UndoFilledRectangleOverAFullWorld)
    ->Arg(kRows / 4)->Arg(kRows / 2)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RedoFilledRectangleOverAFullWorld(benchmark::State& state) {
  Painter painter;
  const int rows = int(state.range(0));
  painter.Stroke(rows);
  painter.brush->OnAccept();
  painter.ShownFrame();
  TimeAction(
      state, painter,
      [&] {
        painter.undo->ActionUndo();
        painter.ShownFrame();
      },
      [&] { painter.undo->ActionRedo(); }, [&] { painter.ShownFrame(); });
  state.SetLabel("the redo, then the frame that shows it; goal 20 ms for all rows");
}
BENCHMARK(BM_RedoFilledRectangleOverAFullWorld)
    ->Arg(kRows / 4)->Arg(kRows / 2)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(10);

// A corner of the whole-grid rectangle moves by one row and back: the
// previews are redrawn for the new rectangle each time.
void BM_PreviewRedrawOnACornerMove(benchmark::State& state) {
  Painter painter;
  painter.Stroke(kRows);
  tools::Brush& brush = *painter.brush;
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
  Painter painter;
  painter.Stroke(kRows);
  double slowest = 0;
  int step = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    painter.PointAt({float(step++ % 40 - 20), 0});
    painter.ShownFrame();
    slowest = std::max(slowest, benchclock::MillisecondsSince(start));
  }
  state.counters["slowest frame ms"] = slowest;
  state.counters["previews"] = painter.brush->previewCount();
  state.SetLabel("engine frame + drawing, 19,200 items and 4,800 previews; goal: every frame under 16 ms");
}
BENCHMARK(BM_BrushModeFrameOfAFullWorld)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
