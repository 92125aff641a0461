// The world keeper and the picture exporter on a full world: 19,200 placed
// items (80 x 60 cells x 4 categories), 50 custom blocks and a 900 kB
// thumbnail. Also the menu's first frame with 200 worlds in the list. The
// specials are plain ones: a world of 4,800 lanterns would add as many
// half-transparent glows, each three cells wide.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "export/picture_file.h"
#include "export/to_png.h"
#include "placement/placed_item.h"
#include "placement/xml_manager.h"
#include "platform/services/atomic_file.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "scenes/scenes.h"
#include "scenes/world_stage.h"
#include "storage/data_folder.h"
#include "storage/world_encoder.h"
#include "support/temp_home.h"

namespace {

using storage::ItemType;

storage::WorldData FullWorld() {
  storage::WorldData world;
  const std::pair<ItemType, const char*> layers[] = {{ItemType::Backgrounds, "Stone Background"},
                                                     {ItemType::Blocks, "Soil Block"},
                                                     {ItemType::Specials, "Checkpoint"},
                                                     {ItemType::Wires, "Horizontal Wire"}};
  for (auto [type, name] : layers)
    for (int x = -39; x <= 40; ++x)
      for (int y = -29; y <= 30; ++y) world.list.Add({name, name, type, 3, float(x), float(y), 0});
  platform::Bitmap picture(32, 32, {200, 100, 50, 255});
  auto png = platform::EncodeImage(picture, platform::ImageFormat::Png);
  for (int i = 1; i <= 50; ++i) world.custom.Add({"Custom" + std::to_string(i), 0, png, std::nullopt});
  world.tempImg.assign(900 * 1024, 7);
  return world;
}

// One planner run with the full world loaded and set up.
struct FullPlanner {
  FullPlanner() {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    engine.screen = {1280, 800};
    scenes::WorldStage stage = scenes::BuildWorldStage(nullptr, nullptr, true);
    root = stage.placementRoot;
    xml = platform::GameObject::Create(placement::kSaveManagerName)->AddComponent<placement::XMLManager>();
    xml->set_enabled(false);
    xml->placement = root;
    xml->LoadStored(FullWorld());
    exporter = stage.exporter;
    exporter->format = exporter::Format::Png;
    xml->exporter = exporter;
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
  }
  testsupport::TempHome home;
  platform::Engine engine;
  platform::GameObject* root = nullptr;
  placement::XMLManager* xml = nullptr;
  exporter::ToPNG* exporter = nullptr;
};

void BM_LoadBlocksFullWorld(benchmark::State& state) {
  platform::Resources::SetRoot(QT_RESOURCES_DIR);
  const storage::WorldData world = FullWorld();
  for (auto _ : state) {
    state.PauseTiming();
    {
      platform::Engine engine;
      auto* root = platform::GameObject::Create(placement::kPlacementRootName);
      auto* xml = platform::GameObject::Create(placement::kSaveManagerName)->AddComponent<placement::XMLManager>();
      xml->placement = root;
      state.ResumeTiming();
      xml->LoadStored(world);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetLabel("19,200 placed items created; goal 30 ms");
}
BENCHMARK(BM_LoadBlocksFullWorld)->Unit(benchmark::kMillisecond);

void BM_GetBlocksEncodeWrite(benchmark::State& state) {
  FullPlanner planner;
  std::filesystem::path file = planner.home.root() / "FULL.qrv";
  for (auto _ : state) {
    planner.xml->GetBlocks();
    auto bytes = storage::EncodeWorld(planner.xml->worldList);
    benchmark::DoNotOptimize(platform::WriteFileAtomic(file, bytes));
  }
  state.SetLabel("thumbnail excluded; goal 15 ms");
}
BENCHMARK(BM_GetBlocksEncodeWrite)->Unit(benchmark::kMillisecond);

void BM_ThumbnailRenderAndEncode(benchmark::State& state) {
  FullPlanner planner;
  for (auto _ : state) benchmark::DoNotOptimize(planner.exporter->CreateTemplate().size());
  state.SetLabel("1440 x 1080 PNG; goal 40 ms");
}
BENCHMARK(BM_ThumbnailRenderAndEncode)->Unit(benchmark::kMillisecond);

void BM_WorldPictureMainThread(benchmark::State& state) {
  FullPlanner planner;
  for (auto _ : state) {
    platform::Bitmap copy = planner.exporter->RenderWorldPicture();
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetLabel("render + copy for the writer; goal 40 ms");
}
BENCHMARK(BM_WorldPictureMainThread)->Unit(benchmark::kMillisecond);

void BM_WorldPictureEncode(benchmark::State& state) {
  FullPlanner planner;
  const platform::Bitmap picture = planner.exporter->RenderWorldPicture();
  for (auto _ : state) benchmark::DoNotOptimize(exporter::PictureFileBytes(picture, exporter::Format::Png).size());
  state.SetLabel("2880 x 2160 PNG on the writing thread; with the render, goal 150 ms");
}
BENCHMARK(BM_WorldPictureEncode)->Unit(benchmark::kMillisecond);

void BM_MenuFirstFrameWith200Worlds(benchmark::State& state) {
  testsupport::TempHome home;
  platform::Resources::SetRoot(QT_RESOURCES_DIR);
  {
    platform::Engine engine;
    storage::WorldData world;
    world.tempImg = platform::EncodeImage(platform::Bitmap(1440, 1080, {90, 140, 200, 255}), platform::ImageFormat::Png);
    auto bytes = storage::EncodeWorld(world);
    std::filesystem::create_directories(storage::DataFolder());
    for (int i = 0; i < 200; ++i) platform::WriteFileAtomic(storage::WorldFilePath("WORLD" + std::to_string(i)), bytes);
  }
  platform::Bitmap frame(1280, 800);
  for (auto _ : state) {
    platform::Engine engine;
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kMenuScene);
    engine.Frame(1.0 / 60);
    platform::Camera::RenderAllCameras(frame);
    platform::Canvas::RenderAll(frame);
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetLabel("thumbnails arrive later; goal 300 ms");
}
BENCHMARK(BM_MenuFirstFrameWith200Worlds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
