// Start-up of the app to its first drawn menu frame, without the window:
// the engine, the scenes registered, the menu scene built and started, one
// frame run and drawn. The window's own opening is outside the measure
// (it depends on the display server).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/runs/app_loop.h"
#include "platform/core/engine.h"
#include "platform/runs/headless_backend.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"

namespace {

void BM_StartupToFirstMenuFrame(benchmark::State& state) {
  for (auto _ : state) {
    platform::Engine engine;
    platform::AppLoop loop(engine, std::make_shared<platform::HeadlessBackend>());
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(0);
    loop.Step();
    benchmark::DoNotOptimize(loop.DrawFrame().data());
  }
  state.SetLabel("goal: 300 ms");
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
  platform::Engine engine;
  platform::AppLoop loop(engine, std::make_shared<platform::HeadlessBackend>());
  scenes::RegisterScenes(engine.scenes);
  engine.scenes.LoadSceneNow(0);
  loop.Step();
  for (auto _ : state) {
    loop.Step();
    benchmark::DoNotOptimize(loop.DrawFrame().data());
  }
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
