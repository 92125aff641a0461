// Opening a world's history on the menu screen with ten restore points of
// full worlds (80 x 60 blocks and a thumbnail each): the panel listed, one
// frame run and drawn. The restore points are read and their pictures
// decoded on the loader's thread, outside the measure by design.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "platform/services/atomic_file.h"
#include "platform/ui/canvas.h"
#include "scenes/scenes.h"
#include "shell/history_panel.h"
#include "platform/services/file_clock.h"
#include "storage/data_folder.h"
#include "storage/restore_points.h"
#include "storage/world_encoder.h"
#include "support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// Returns the encoded bytes of one world. The caller encodes once and writes the same bytes as the
// world file and as every restore point, so the points differ only in name.
std::vector<std::uint8_t> FullWorld() {
  storage::WorldData world;
  world.tempImg = platform::EncodeImage(platform::Bitmap(320, 240, {90, 140, 60, 255}), platform::ImageFormat::Png);
  // Rows -29 to 30 and columns -39 to 40, both ends included, give 60 x 80 = 4,800 blocks.
  for (int y = -29; y <= 30; ++y)
    for (int x = -39; x <= 40; ++x)
      world.list.Add({"Soil Block", "Soil Block", storage::ItemType::Blocks, 3, static_cast<float>(x),
                      static_cast<float>(y), 0});
  return storage::EncodeWorld(world);
}

void HistoryPanelOpens(benchmark::State& state) {
  // Declared before the engine, so it is destroyed after it.
  testsupport::TempHome home;
  platform::Resources::SetRoot(QT_RESOURCES_DIR);
  fs::create_directories(storage::RestorePointFolder());
  std::vector<std::uint8_t> world = FullWorld();
  platform::WriteFileAtomic(storage::WorldFilePath("CASTLE"), world);
  std::time_t now = std::time(nullptr);
  // Each point is dated a minute before the last (i = 0 is now, i = 9 is 540 seconds earlier), so
  // no two names are built from the same time.
  for (int i = 0; i < storage::kRestorePointsKept; ++i)
    platform::WriteFileAtomic(
        storage::RestorePointFolder() / storage::RestorePointName("CASTLE", platform::LocalTime(now - 60 * i)), world);

  platform::Engine engine;
  engine.screen = {1280, 800};
  scenes::RegisterScenes(engine.scenes);
  engine.scenes.LoadSceneNow(scenes::kMenuScene);
  engine.Frame(1.0 / 60);
  auto* history = platform::GameObject::Find(shell::HistoryPanel::kObjectName)->GetComponent<shell::HistoryPanel>();
  // Same size as engine.screen, and allocated once here so the rounds don't time it.
  platform::Bitmap frame(1280, 800);
  history->Open("CASTLE");
  // An untimed first opening: a shorter list would give a figure for less work, so a wrong row
  // count ends the run before the loop.
  if (history->rowCount() != static_cast<std::size_t>(storage::kRestorePointsKept)) {
    state.SkipWithError("the ten restore points are not listed");
    return;
  }
  // Leaves the panel closed, as each later round finds it.
  history->Close();
  for (auto _ : state) {
    history->Open("CASTLE");
    engine.Frame(1.0 / 60);
    platform::Canvas::RenderAll(frame);
    benchmark::DoNotOptimize(frame.data());
    // Closing and the frame after it are untimed; they only ready the panel for the next opening.
    state.PauseTiming();
    history->Close();
    engine.Frame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(HistoryPanelOpens)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
