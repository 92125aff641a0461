// The world keeper and the picture exporter on a full world as users build
// it (bench_worlds.h): 19,200 placed items, 50 custom blocks and a 900 kB
// thumbnail. Saves are measured whole (the thumbnail included), and by the
// frames the planner shows while one runs; world pictures by the frames
// from the one that takes them to the one that says they were written, the
// first of a session apart. Also the menu with 200
// worlds: its first frame, and the time until every thumbnail shows.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

#include "bench_planner.h"
#include "bench_window.h"
#include "bench_worlds.h"
#include "platform/services/picture_file.h"
#include "export/to_png.h"
#include "placement/clearer.h"
#include "placement/placed_item.h"
#include "placement/xml_manager.h"
#include "platform/services/atomic_file.h"
#include "platform/ui/button.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/image_file.h"
#include "platform/ui/text.h"
#include "platform/render/resources.h"
#include "scenes/scenes.h"
#include "scenes/world_stage.h"
#include "shell/planner_slot.h"
#include "shell/thumbnail_loader.h"
#include "storage/thumbnail_cache.h"
#include "storage/world_folder.h"
#include "storage/data_folder.h"
#include "storage/world_encoder.h"
#include "support/temp_home.h"

namespace {

using storage::ItemType;

storage::WorldData FullWorld() {
  storage::WorldData world = benchworlds::FullWorld(benchworlds::WorldKind::Varied);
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
    xml->world = "FULL";
    exporter = stage.exporter;
    exporter->format = platform::ImageFormat::Png;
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

// The save on leaving, whole: the items gathered, the thumbnail rendered
// and encoded, the world encoded and written.
void BM_SaveBlocksFullWorld(benchmark::State& state) {
  FullPlanner planner;
  for (auto _ : state) benchmark::DoNotOptimize(planner.xml->SaveBlocks());
  state.SetLabel("thumbnail included");
}
BENCHMARK(BM_SaveBlocksFullWorld)->Unit(benchmark::kMillisecond);

void BM_ThumbnailRenderAndEncode(benchmark::State& state) {
  FullPlanner planner;
  for (auto _ : state) benchmark::DoNotOptimize(planner.exporter->CreateTemplate().size());
  state.SetLabel("1440 x 1080 PNG; goal 40 ms");
}
BENCHMARK(BM_ThumbnailRenderAndEncode)->Unit(benchmark::kMillisecond);

// Frames as the app shows them, from the one that `start` runs before
// (untimed: it is in the first frame's time) until `done` holds after one;
// each frame's time in `frames`.
template <class Start, class Done>
void FramesUntil(benchplanner::Planner& planner, platform::SdlBackend& window, Start start, Done done,
                 std::vector<double>& frames) {
  platform::Bitmap screen(1280, 800);
  auto begun = std::chrono::steady_clock::now();
  start();
  for (int frame = 0; frame < 6000; ++frame) {
    planner.DrawnFrame(screen);
    window.Present(screen);
    frames.push_back(benchclock::MillisecondsSince(begun));
    begun = std::chrono::steady_clock::now();
    if (done()) return;
  }
}

platform::GameObject* PictureNotice() { return platform::GameObject::Find("pictureNotice"); }

// Lets the notices of earlier saves and pictures go (they stay a second or
// two), so the next run's end is its own notice showing. The frame after a
// notice went lists the frame's components anew; in the app, a save comes a
// minute after the last one's notice, so that frame is left out too.
void LetNoticesGo(benchplanner::Planner& planner) {
  for (int i = 0; i < 5 && (!planner.xml->autoSave->text.empty() || PictureNotice()); ++i) planner.engine.Frame(1);
  planner.engine.Frame(1);
}

// The next frame starts an automatic save from its timers, as the app's
// minute does (a save spreads its work over the frames that follow the one
// it starts in).
void AutoSaveInTheNextFrame(benchplanner::Planner& planner) {
  planner.StopAutomaticSaves();
  planner.engine.AddTimer(planner.xml, [&planner] { planner.xml->AutoSave(); }, 0, 1e9);
}

// The planner in its window with a full world: the frame an automatic save
// starts in and every frame until its notice shows. The slowest is the
// figure.
void BM_FramesDuringAnAutomaticSave(benchmark::State& state) {
  std::string error;
  auto window = benchwindow::OpenWindow(&error);
  if (!window) return state.SkipWithError(error.c_str());
  benchplanner::Planner planner;
  planner.ShowFullWorldIn(window, benchworlds::WorldKind::Varied);
  std::vector<double> frames;
  for (auto _ : state) {
    state.PauseTiming();
    LetNoticesGo(planner);
    state.ResumeTiming();
    FramesUntil(
        planner, *window, [&] { AutoSaveInTheNextFrame(planner); },
        [&] { return planner.xml->autoSave->text == "Auto Saved"; }, frames);
  }
  state.counters["frames a save"] = double(frames.size()) / double(state.iterations());
  benchplanner::ReportFrames(state, std::move(frames));
  state.SetLabel("varied world; goal: no frame over 16 ms");
}
BENCHMARK(BM_FramesDuringAnAutomaticSave)->Unit(benchmark::kMillisecond)->Iterations(10);

// The planner in its window with a full world: the frame that says yes to
// the clear and every frame until the world is empty. Each clear writes a
// new restore point (drawing its thumbnail, encoding and pruning); the
// slowest frame is the figure.
void BM_FramesOfAClear(benchmark::State& state) {
  std::string error;
  auto window = benchwindow::OpenWindow(&error);
  if (!window) return state.SkipWithError(error.c_str());
  benchplanner::Planner planner;
  planner.ShowFullWorldIn(window, benchworlds::WorldKind::Varied);
  auto* clearer = platform::GameObject::Find("Planner Menu")->GetComponent<placement::Clearer>();
  platform::Transform& root = platform::GameObject::Find(placement::kPlacementRootName)->transform();
  std::vector<double> frames;
  for (auto _ : state) {
    state.PauseTiming();
    if (root.childCount() == 0) planner.FillWorld(benchworlds::WorldKind::Varied);
    std::error_code ec;
    std::filesystem::remove_all(storage::RestorePointFolder(), ec);
    LetNoticesGo(planner);
    state.ResumeTiming();
    FramesUntil(planner, *window, [&] { clearer->Yes(); }, [&] { return root.childCount() == 0; }, frames);
  }
  state.counters["frames a clear"] = double(frames.size()) / double(state.iterations());
  benchplanner::ReportFrames(state, std::move(frames));
  state.SetLabel("varied world; goal: no frame over 16 ms but the removal's own");
}
BENCHMARK(BM_FramesOfAClear)->Unit(benchmark::kMillisecond)->Iterations(5);

exporter::ToPNG& ExporterOf(benchplanner::Planner&) {
  return *platform::GameObject::Find("Export Camera")->GetComponent<exporter::ToPNG>();
}

// The frame that takes a world picture (the key "s") and every frame until
// the notice says it was written.
void WorldPictureFrames(benchplanner::Planner& planner, platform::SdlBackend& window, std::vector<double>& frames) {
  FramesUntil(
      planner, window, [&] { ExporterOf(planner).CaptureScreenshot(); }, [] { return PictureNotice() != nullptr; },
      frames);
}

// The first world picture of a planner session, each in a new session.
void BM_FirstWorldPictureFrame(benchmark::State& state) {
  std::string error;
  auto window = benchwindow::OpenWindow(&error);
  if (!window) return state.SkipWithError(error.c_str());
  std::vector<double> frames;
  for (auto _ : state) {
    state.PauseTiming();
    auto planner = std::make_unique<benchplanner::Planner>();
    planner->ShowFullWorldIn(window, benchworlds::WorldKind::Varied);
    state.ResumeTiming();
    WorldPictureFrames(*planner, *window, frames);
    state.PauseTiming();
    planner.reset();
    state.ResumeTiming();
  }
  state.counters["frames a picture"] = double(frames.size()) / double(state.iterations());
  benchplanner::ReportFrames(state, std::move(frames));
  state.SetLabel("varied world, until written; goal: no frame over 16 ms");
}
BENCHMARK(BM_FirstWorldPictureFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LaterWorldPictureFrame(benchmark::State& state) {
  std::string error;
  auto window = benchwindow::OpenWindow(&error);
  if (!window) return state.SkipWithError(error.c_str());
  benchplanner::Planner planner;
  planner.ShowFullWorldIn(window, benchworlds::WorldKind::Varied);
  std::vector<double> frames;
  WorldPictureFrames(planner, *window, frames);
  frames.clear();
  for (auto _ : state) {
    state.PauseTiming();
    LetNoticesGo(planner);
    state.ResumeTiming();
    WorldPictureFrames(planner, *window, frames);
  }
  state.counters["frames a picture"] = double(frames.size()) / double(state.iterations());
  benchplanner::ReportFrames(state, std::move(frames));
  state.SetLabel("varied world, until written; goal: no frame over 16 ms");
}
BENCHMARK(BM_LaterWorldPictureFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WorldPictureEncode(benchmark::State& state) {
  FullPlanner planner;
  const platform::Bitmap picture = planner.exporter->RenderWorldPicture();
  for (auto _ : state) benchmark::DoNotOptimize(platform::PictureFileBytes(picture, platform::ImageFormat::Png).size());
  state.SetLabel("2880 x 2160 PNG on the writing thread");
}
BENCHMARK(BM_WorldPictureEncode)->Unit(benchmark::kMillisecond);

// 200 worlds, each with a thumbnail of the full world as a save stores it.
std::vector<std::uint8_t> FullWorldFile() {
  FullPlanner planner;
  planner.xml->GetBlocks();
  planner.xml->worldList.tempImg = planner.exporter->CreateTemplate();
  return storage::EncodeWorld(planner.xml->worldList);
}

struct TwoHundredWorlds {
  TwoHundredWorlds() {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    const std::vector<std::uint8_t> bytes = FullWorldFile();
    std::filesystem::create_directories(storage::DataFolder());
    for (int i = 0; i < 200; ++i) platform::WriteFileAtomic(storage::WorldFilePath("WORLD" + std::to_string(i)), bytes);
  }
  testsupport::TempHome home;
};

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Menu {
  Menu() {
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kMenuScene);
  }
  void DrawnFrame() {
    engine.Frame(1.0 / 60);
    frame.Fill({0, 0, 0, 255});
    platform::Camera::RenderAllCameras(frame);
    platform::Canvas::RenderAll(frame);
  }
  void OpenWorldList() {
    platform::GameObject::Find("plannerBtn")->GetComponent<platform::Button>()->onClick.Invoke();
  }
  std::vector<shell::PlannerSlot*> Entries() {
    std::vector<shell::PlannerSlot*> slots;
    for (auto& root : engine.scenes.GetActiveScene().roots()) root->GetComponentsInChildren(slots, true);
    return slots;
  }
  bool ListShown() {
    auto slots = Entries();
    return !slots.empty() && slots.front()->gameObject().activeInHierarchy();
  }
  bool AllThumbnailsShown() {
    auto slots = Entries();
    return !slots.empty() &&
           std::all_of(slots.begin(), slots.end(), [](const shell::PlannerSlot* s) { return s->sprite != nullptr; });
  }
  platform::Engine engine;
  platform::Bitmap frame{1280, 800};
};

// The scene built and started, its first frame drawn, the world list
// opened and drawn: what stands between the start and the list on screen.
void BM_MenuFirstFrameWith200Worlds(benchmark::State& state) {
  TwoHundredWorlds worlds;
  for (auto _ : state) {
    Menu menu;
    menu.DrawnFrame();
    menu.OpenWorldList();
    menu.DrawnFrame();
    benchmark::DoNotOptimize(menu.frame.data());
  }
  state.SetLabel("the thumbnails follow; goal 300 ms");
}
BENCHMARK(BM_MenuFirstFrameWith200Worlds)->Unit(benchmark::kMillisecond);

// From the list's showing (its entries start half a second after the
// panel opens) until every entry shows its thumbnail, frames drawn all
// along; the memory the process holds once they all show.
void BM_MenuAllThumbnailsWith200Worlds(benchmark::State& state) {
  TwoHundredWorlds worlds;
  double resident = 0;
  for (auto _ : state) {
    Menu menu;
    menu.DrawnFrame();
    menu.OpenWorldList();
    do menu.DrawnFrame();
    while (!menu.ListShown());
    const auto shown = std::chrono::steady_clock::now();
    do menu.DrawnFrame();
    while (!menu.AllThumbnailsShown());
    state.SetIterationTime(benchclock::MillisecondsSince(shown) / 1000);
    resident = std::max(resident, ResidentMegabytes());
  }
  state.counters["resident MB"] = resident;
  state.SetLabel("from the list shown to every thumbnail shown; goal 1 s, 100 MB resident");
}
BENCHMARK(BM_MenuAllThumbnailsWith200Worlds)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// What the list needs once every entry has been in view: all 200
// thumbnails read, decoded and fitted to an entry by the loader's threads,
// the first time (from the world files) and once the thumbnail cache holds them.
void BM_ThumbnailsOf200Worlds(benchmark::State& state) {
  const bool cached = state.range(0) == 1;
  TwoHundredWorlds worlds;
  std::filesystem::remove_all(storage::ThumbnailCacheFolder());
  if (cached)
    for (int i = 0; i < 200; ++i) storage::ReadThumbnail("WORLD" + std::to_string(i), shell::PlannerSlot::kDefaultPictureBox);
  for (auto _ : state) {
    if (!cached) std::filesystem::remove_all(storage::ThumbnailCacheFolder());
    std::mutex mutex;
    std::condition_variable wake;
    int done = 0;
    platform::TaskRunner runner;
    runner.onFinished = [&] {
      std::lock_guard lock(mutex);
      ++done;
      wake.notify_one();
    };
    shell::ThumbnailLoader loader(runner);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) loader.Request("WORLD" + std::to_string(i), shell::PlannerSlot::kDefaultPictureBox);
    std::unique_lock lock(mutex);
    wake.wait(lock, [&] { return done == 200; });
    state.SetIterationTime(benchclock::MillisecondsSince(start) / 1000);
    state.counters["threads"] = runner.workers();
  }
  state.SetLabel(cached ? "all 200 from the thumbnail cache; goal 1 s" : "all 200 read from the world files; goal 1 s");
}
BENCHMARK(BM_ThumbnailsOf200Worlds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// One of them on one thread: the world file read up to its thumbnail, the
// picture decoded, fitted to an entry and kept in the cache.
void BM_OneWorldThumbnailFirstRead(benchmark::State& state) {
  TwoHundredWorlds worlds;
  for (auto _ : state) {
    state.PauseTiming();
    storage::ForgetCachedThumbnail("WORLD0");
    state.ResumeTiming();
    benchmark::DoNotOptimize(storage::ReadThumbnail("WORLD0", shell::PlannerSlot::kDefaultPictureBox));
  }
}
BENCHMARK(BM_OneWorldThumbnailFirstRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
