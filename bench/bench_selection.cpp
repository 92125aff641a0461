// Pasting a selection into the planner's full varied world (animated items
// where users place them), through the select tool as a click places it,
// so every pasted item takes the place of a different one; the undo and
// redo of that paste. The selection spans the whole width and a quarter, a
// half or all of the rows (4,800, 9,600 or 19,200 items), to show how the
// cost grows with the work. Each round times the action and the drawn frame
// that shows it: what the user waits for. Pasted a column across, blocks
// land where props stood and props where blocks stood, so those items are
// made anew instead of taking over the objects they replace.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "bench_clock.h"
#include "bench_planner.h"
#include "placement/placed_item.h"
#include "placement/grid.h"
#include "placement/selection.h"
#include "placement/selection_text.h"
#include "placement/undo_redo.h"
#include "platform/core/game_object.h"
#include "platform/services/clipboard.h"
#include "tools/select_tool.h"

namespace {

using namespace placement;

class WorldPaste {
 public:
  WorldPaste(int rows, int across) : screen_(1280, 800), across_(across) {
    planner_.FillWorld();
    planner_.StopAutomaticSaves();
    tool_ = platform::GameObject::Find("Planner Menu")->GetComponent<tools::SelectTool>();
    undo_ = platform::GameObject::Find(kPlacementRootName)->GetComponent<UndoRedo>();
    const std::vector<storage::BlockData> other = benchworlds::FullWorld(benchworlds::WorldKind::Varied, 1).list.items();
    const CellRect rect{kMinCellX, kMinCellY, kMaxCellX, kMinCellY + rows - 1};
    platform::Clipboard::SetText(SelectionToText(CopySelection(other, {}, rect)));
    Frames();
  }

  void Paste() { tool_->Paste(); }
  void CancelPaste() { tool_->CancelPaste(); }
  void StartPaste() {
    Paste();
    Frames();
  }
  void Place() { tool_->PlaceAt({float(kMinCellX + across_), float(kMinCellY)}); }
  void Undo() { undo_->ActionUndo(); }
  void Redo() { undo_->ActionRedo(); }
  // The frame that ends the action (its replaced items destroyed, the new
  // ones started) and draws it.
  void ShownFrame() { planner_.DrawnFrame(screen_); }
  void Frames() {
    ShownFrame();
    ShownFrame();
  }
  std::size_t pasted() const { return tool_->pasted().items.size(); }

 private:
  benchplanner::Planner planner_;
  platform::Bitmap screen_;
  int across_ = 0;
  tools::SelectTool* tool_ = nullptr;
  UndoRedo* undo_ = nullptr;
};

constexpr int kRows = kMaxCellY - kMinCellY + 1;

// Times `action` and the frame that shows it, with `before` and `after`
// run untimed around each round.
void TimeAction(benchmark::State& state, WorldPaste& world, const std::function<void()>& before,
                const std::function<void()>& action, const std::function<void()>& after) {
  double actionOnly = 0;
  for (auto _ : state) {
    state.PauseTiming();
    before();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    action();
    actionOnly += benchclock::MillisecondsSince(start);
    world.ShownFrame();
    state.PauseTiming();
    after();
    state.ResumeTiming();
  }
  state.counters["action alone ms"] = actionOnly / double(state.iterations());
  state.counters["rows"] = double(state.range(0));
}

void BM_PasteIntoAFullWorld(benchmark::State& state) {
  WorldPaste world(int(state.range(0)), 0);
  TimeAction(
      state, world, [&] { world.StartPaste(); }, [&] { world.Place(); },
      [&] {
        world.Undo();
        world.Frames();
      });
  state.counters["items"] = double(world.pasted());
  state.SetLabel("the click, then the frame that shows it; goal 30 ms for all rows");
}
BENCHMARK(BM_PasteIntoAFullWorld)->Arg(kRows / 4)->Arg(kRows / 2)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PasteAColumnAcrossIntoAFullWorld(benchmark::State& state) {
  WorldPaste world(int(state.range(0)), 1);
  TimeAction(
      state, world, [&] { world.StartPaste(); }, [&] { world.Place(); },
      [&] {
        world.Undo();
        world.Frames();
      });
  state.SetLabel("the click, then the frame that shows it; goal 30 ms for all rows");
}
BENCHMARK(BM_PasteAColumnAcrossIntoAFullWorld)
    ->Arg(kRows / 4)->Arg(kRows / 2)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_UndoPasteIntoAFullWorld(benchmark::State& state) {
  WorldPaste world(int(state.range(0)), 0);
  TimeAction(
      state, world,
      [&] {
        world.StartPaste();
        world.Place();
        world.Frames();
      },
      [&] { world.Undo(); }, [&] { world.Frames(); });
  state.SetLabel("the undo, then the frame that shows it; goal 30 ms for all rows");
}
BENCHMARK(BM_UndoPasteIntoAFullWorld)->Arg(kRows / 4)->Arg(kRows / 2)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RedoPasteIntoAFullWorld(benchmark::State& state) {
  WorldPaste world(int(state.range(0)), 0);
  world.StartPaste();
  world.Place();
  world.Frames();
  TimeAction(
      state, world,
      [&] {
        world.Undo();
        world.Frames();
      },
      [&] { world.Redo(); }, [&] { world.Frames(); });
  state.SetLabel("the redo, then the frame that shows it; goal 30 ms for all rows");
}
BENCHMARK(BM_RedoPasteIntoAFullWorld)->Arg(kRows / 4)->Arg(kRows / 2)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(10);

// For comparison, not a goal: Ctrl+V reading the clipboard and making the preview.
void BM_StartWholeWorldPaste(benchmark::State& state) {
  WorldPaste world(kRows, 0);
  for (auto _ : state) {
    world.Paste();
    state.PauseTiming();
    world.CancelPaste();
    world.Frames();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartWholeWorldPaste)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
