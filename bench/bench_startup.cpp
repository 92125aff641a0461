// Start-up of the app to its first menu frame on screen, as the app starts:
// the window opened, the engine, the scenes registered, the menu scene
// built and started, one frame run, drawn and shown (run under Xvfb for
// the figure of a real display; without one SDL's "dummy" display stands
// in). And one more menu frame, drawn and shown.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_window.h"
#include "platform/runs/app_loop.h"
#include "platform/core/engine.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"

namespace {

void BM_StartupToFirstMenuFrame(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    auto window = benchwindow::OpenWindow(&error);
    if (!window) return state.SkipWithError(error.c_str());
    platform::Engine engine;
    platform::AppLoop loop(engine, window);
    scenes::RegisterScenes(engine.scenes);
    window->PumpEvents(engine);
    engine.scenes.LoadSceneNow(0);
    loop.Step();
  }
  state.SetLabel(std::string("window on ") + benchwindow::DisplayName() + "; goal: 300 ms");
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
  std::string error;
  auto window = benchwindow::OpenWindow(&error);
  if (!window) return state.SkipWithError(error.c_str());
  platform::Engine engine;
  platform::AppLoop loop(engine, window);
  scenes::RegisterScenes(engine.scenes);
  window->PumpEvents(engine);
  engine.scenes.LoadSceneNow(0);
  loop.Step(engine.time.time);
  for (auto _ : state) {
    benchmark::DoNotOptimize(loop.DrawFrame().data());
    window->Present(loop.DrawFrame());
  }
  state.SetLabel("drawn and shown");
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The menu prepares its data folder at start-up, so the runs get a home
  // folder of their own instead of the user's.
  testsupport::TempHome home;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
