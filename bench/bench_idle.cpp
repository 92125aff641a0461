// The planner left alone over a world of animated items, through the app's
// own frame loop: what share of a processor core it takes while its lava,
// water and torches step ten times a second. The world is the varied full
// world (animated items where users place them) cut to a quarter, a half or
// all of its rows. The loop sleeps as the app does, but the sleep passes on
// the engine's clock at once, so a round of simulated seconds takes only
// the time the frames themselves take; the figure is the processor time of
// every thread of the process (the drawing's workers too) over the
// simulated time. The frames are presented to SDL's window (run under Xvfb
// for the copy to an X server), as the app presents them.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>

#include "bench_planner.h"
#include "bench_window.h"
#include "placement/grid.h"
#include "platform/runs/app_loop.h"

namespace {

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The window's backend, but its sleep passes at once on the engine's clock
// (the time asked for is returned as slept) and a frame stands for the real
// time since the one before.
class SleeplessWindow final : public platform::Backend {
 public:
  explicit SleeplessWindow(std::shared_ptr<platform::SdlBackend> window) : window_(std::move(window)) {}
  void PumpEvents(platform::Engine& engine) override { window_->PumpEvents(engine); }
  double NextFrameTime() override {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
  }
  bool showsFrames() const override { return true; }
  void Present(const platform::Bitmap& frame) override {
    ++presented;
    window_->Present(frame);
  }
  void PresentRows(const platform::Bitmap& frame, int firstRow, int endRow) override {
    ++presented;
    window_->PresentRows(frame, firstRow, endRow);
  }
  double WaitForEvents(double seconds) override {
    last_ = std::chrono::steady_clock::now();
    return seconds;
  }
  void SetFullScreen(bool) override {}
  void SetClipboardText(const std::string&) override {}
  std::string GetClipboardText() override { return {}; }
  int presented = 0;

 private:
  std::shared_ptr<platform::SdlBackend> window_;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

constexpr int kRows = placement::kMaxCellY - placement::kMinCellY + 1;
constexpr double kSimulatedSeconds = 5;

void BM_IdleAnimatedWorld(benchmark::State& state) {
  std::string error;
  std::shared_ptr<platform::SdlBackend> window = benchwindow::OpenWindow(&error);
  if (!window) return state.SkipWithError(error.c_str());
  benchplanner::Planner planner;
  storage::WorldData world = benchworlds::FullWorld(benchworlds::WorldKind::Varied);
  storage::WorldData cut = world;
  cut.list.Clear();
  const float lastRow = float(placement::kMinCellY + state.range(0) - 1);
  for (const storage::BlockData& item : world.list.items())
    if (item.y <= lastRow) cut.list.Add(item);
  planner.xml->LoadStored(cut);
  planner.StopAutomaticSaves();
  auto sleepless = std::make_shared<SleeplessWindow>(window);
  platform::AppLoop loop(planner.engine, sleepless);
  // The world's first pictures and looks, made long before a user leaves it alone.
  for (double until = planner.engine.time.time + 1; planner.engine.time.time < until;) loop.Step();
  double processor = 0, simulated = 0, drawnAnew = 0;
  int frames = 0, presented = 0;
  for (auto _ : state) {
    const double startClock = planner.engine.time.time, startProcessor = ProcessSeconds();
    const int startFrames = planner.engine.time.frameCount, startPresented = sleepless->presented;
    while (planner.engine.time.time < startClock + kSimulatedSeconds) {
      const int shownBefore = sleepless->presented;
      loop.Step();
      if (sleepless->presented != shownBefore) drawnAnew += double(platform::Camera::main()->pixelsDrawnAnew());
    }
    processor += ProcessSeconds() - startProcessor;
    simulated += planner.engine.time.time - startClock;
    frames += planner.engine.time.frameCount - startFrames;
    presented += sleepless->presented - startPresented;
  }
  state.counters["rows"] = double(state.range(0));
  state.counters["percent of a core"] = 100 * processor / simulated;
  state.counters["frames a second"] = frames / simulated;
  state.counters["shown a second"] = presented / simulated;
  const platform::Screen& screen = planner.engine.screen;
  state.counters["view drawn anew a frame shown"] =
      presented > 0 ? drawnAnew / presented / (double(screen.width) * screen.height) : 0;
  state.SetLabel(benchwindow::DisplayName() + std::string("; goal 2% for all rows, 1% for a quarter"));
}
BENCHMARK(BM_IdleAnimatedWorld)
    ->Arg(kRows / 4)
    ->Arg(kRows / 2)
    ->Arg(kRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
