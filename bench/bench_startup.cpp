// Start-up of the app to its first drawn menu frame, without the window:
// the engine, the scenes registered, the menu scene built and started, one
// frame run and drawn. The window's own opening is outside the measure
// (it depends on the display server).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app_loop.h"
#include "platform/engine.h"
#include "platform/headless_backend.h"
#include "scenes/scenes.h"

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

// The menu prepares its data folder at start-up, so the runs get a home
// folder of their own instead of the user's.
class TemporaryHome {
 public:
  TemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qt-bench-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    ::setenv("HOME", root_.c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "XDG_PICTURES_DIR"})
      ::unsetenv(name);
  }
  ~TemporaryHome() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

 private:
  std::filesystem::path root_;
};

}  // namespace

int main(int argc, char** argv) {
  TemporaryHome home;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
