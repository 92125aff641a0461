// Custom block slots: rebuilding the slots from 50 picture files of the
// custom folder, and opening the customs grid with 50 slots (the click and
// the drawn frame that shows it, where the slots start and show their
// pictures).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "custom/custom_logic.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "scenes/scenes.h"
#include "storage/data_folder.h"
#include "support/temp_home.h"
#include "tools/block_menu.h"

namespace {

constexpr int kFiles = 50;

// A 32 x 32 picture with some detail, as users draw them.
std::vector<std::uint8_t> Picture(int seed) {
  // The casts wrap at 256, so red at x = 31 with seed 49 is 297 - 256 = 41. The top-left pixel's
  // red equals the seed, so all 50 pictures differ.
  platform::Bitmap image(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      image.at(x, y) = {std::uint8_t(x * 8 + seed), std::uint8_t(y * 8), std::uint8_t((x ^ y) * 8 + seed * 3), 255};
  return platform::EncodeImage(image, platform::ImageFormat::Png);
}

struct Planner {
  Planner() {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    const std::filesystem::path folder = storage::CustomFolder();
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kFiles; ++i) {
      auto bytes = Picture(i);
      // Counting from 100 keeps every number at three digits, so sorting by name is also sorting
      // by number. The temporary stream closes at the end of the statement, before the next file
      // is opened.
      std::ofstream(folder / ("CustomPicture" + std::to_string(100 + i) + ".png"), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kPlannerScene);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    logic = platform::GameObject::Find(custom::kCustomHandlerName)->GetComponent<custom::CustomLogic>();
    std::vector<tools::BlockMenu*> menus;
    for (auto& root : engine.scenes.GetActiveScene().roots()) root->GetComponentsInChildren(menus, true);
    // at() throws if no menu was found, so the benchmark can't go on with a bad pointer.
    menu = menus.at(0);
  }
  void DrawnFrame(platform::Bitmap& screen) {
    engine.Frame(1.0 / 60);
    platform::Camera::RenderAllCameras(screen);
    // Canvases are drawn after the cameras, onto the same bitmap, so the menus land over the
    // world.
    platform::Canvas::RenderAll(screen);
  }
  // Declared before the engine, so it is built first, before the constructor body asks for the
  // custom folder, and destroyed last.
  testsupport::TempHome home;
  platform::Engine engine;
  custom::CustomLogic* logic = nullptr;
  tools::BlockMenu* menu = nullptr;
};

void BM_LoaderWith50SlotsFromFiles(benchmark::State& state) {
  Planner planner;
  for (auto _ : state) {
    planner.logic->Loader();
    state.PauseTiming();
    planner.engine.Frame(1.0 / 60);  // the slots of the run before go
    state.ResumeTiming();
  }
  // Reported so that a run which made fewer than 50 slots shows in the results.
  state.counters["slots"] = planner.logic->counter;
  state.SetLabel("reads and checks 50 files, makes 50 slots; goal 20 ms");
}
BENCHMARK(BM_LoaderWith50SlotsFromFiles)->Unit(benchmark::kMillisecond);

void BM_OpenCustomsGridWith50Slots(benchmark::State& state) {
  Planner planner;
  // One bitmap serves all rounds, which keeps its allocation out of the timed part.
  platform::Bitmap screen(1280, 800);
  for (auto _ : state) {
    state.PauseTiming();
    planner.menu->CloseMenu();
    planner.logic->Loader();  // fresh slots, not started yet
    // Advances the engine by 40 / 60, about 0.67 seconds, between the reload and the click, with
    // the timer paused.
    for (int i = 0; i < 40; ++i) planner.engine.Frame(1.0 / 60);
    state.ResumeTiming();
    // The click and the frame are timed together, because the cost of starting the slots falls in
    // the frame.
    planner.menu->CustomClick();
    planner.DrawnFrame(screen);
  }
  state.counters["slots"] = planner.logic->counter;
  state.SetLabel("the click and the drawn frame that shows the grid; goal 5 ms");
}
BENCHMARK(BM_OpenCustomsGridWith50Slots)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
