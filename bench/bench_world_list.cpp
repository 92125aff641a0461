// A still menu frame with the world list shown, by the number of worlds in
// the data folder: the frame's cost must not grow with the list. Measured
// once every thumbnail has arrived and the panel's content is shown; the
// frame is run and drawn as the window's loop does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/runs/app_loop.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/runs/headless_backend.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "scenes/scenes.h"
#include "shell/menu.h"
#include "shell/panel_handler.h"
#include "storage/data_folder.h"
#include "storage/world_encoder.h"
#include "support/temp_home.h"

namespace {

void WriteWorlds(int count) {
  std::filesystem::remove_all(storage::DataFolder());
  std::filesystem::create_directories(storage::DataFolder());
  storage::WorldData world;
  world.tempImg = platform::EncodeImage(platform::Bitmap(16, 12, {90, 140, 200, 255}), platform::ImageFormat::Png);
  const auto bytes = storage::EncodeWorld(world);
  // Plain writes: flushing ten thousand files to the disk would only slow the set-up.
  for (int i = 0; i < count; ++i) {
    std::ofstream file(storage::WorldFilePath("WORLD" + std::to_string(i)), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

// The menu with `count` worlds, the planner panel open and settled.
struct WorldListMenu {
  explicit WorldListMenu(int count) {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    WriteWorlds(count);
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kMenuScene);
    loop.Step();
    platform::GameObject::Find(shell::Menu::kObjectName)->GetComponent<shell::PanelHandler>()->PlannerClick();
    // Long enough for the panel's content and every thumbnail to arrive.
    for (int i = 0; i < 120; ++i) loop.Step();
  }
  testsupport::TempHome home;
  platform::Engine engine;
  platform::AppLoop loop{engine, std::make_shared<platform::HeadlessBackend>()};
};

void BM_StillMenuFrameWithWorlds(benchmark::State& state) {
  WorldListMenu menu(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    menu.loop.Step();
    benchmark::DoNotOptimize(menu.loop.DrawFrame().data());
  }
  state.SetLabel("and the whole 1280 x 800 screen drawn again: follows the entries in view");
}
BENCHMARK(BM_StillMenuFrameWithWorlds)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_StillMenuUpdateWithWorlds(benchmark::State& state) {
  WorldListMenu menu(static_cast<int>(state.range(0)));
  for (auto _ : state) menu.loop.Step();
  state.SetLabel("goal: at most 1 ms, whatever the number of worlds");
}
BENCHMARK(BM_StillMenuUpdateWithWorlds)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);


}  // namespace

BENCHMARK_MAIN();
