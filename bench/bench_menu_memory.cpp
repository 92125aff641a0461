// The menu's memory with the world list open over a data folder of files
// that would each cost it a great deal to read: six files of 250 MB that
// are no world, and twelve small worlds whose thumbnail is an interlaced
// PNG of 8192 x 8192 (a 260 KB file that decodes into 256 MB). The goal is
// a menu under 100 MB whatever the folder holds; beside it, the same menu
// over eighteen ordinary worlds. The figure is the process's peak resident
// memory from the moment the menu opens until every entry has been scrolled
// into view and has its picture (or was refused one).
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "platform/runs/app_loop.h"
#include "platform/runs/headless_backend.h"
#include "platform/runs/scene_lookup.h"
#include "platform/services/atomic_file.h"
#include "platform/ui/scroll_rect.h"
#include "scenes/scenes.h"
#include "shell/menu.h"
#include "shell/panel_handler.h"
#include "shell/planner_slot.h"
#include "shell/world_list.h"
#include "storage/data_folder.h"
#include "storage/world_encoder.h"
#include "support/png_by_hand.h"
#include "support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// An interlaced RGBA picture of `side` x `side` transparent pixels: its
// seven passes of rows, each a filter byte and the pixels, all zeros.
testsupport::Bytes InterlacedBlankPng(std::uint32_t side) {
  struct Pass {
    std::uint32_t x0, y0, dx, dy;
  };
  constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::size_t raw = 0;
  for (const Pass& p : kAdam7) {
    const std::size_t width = (side - p.x0 + p.dx - 1) / p.dx, height = (side - p.y0 + p.dy - 1) / p.dy;
    if (width && height) raw += height * (1 + width * 4);
  }
  const std::vector<std::uint8_t> rows(raw, 0);
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
  testsupport::Bytes compressed(libdeflate_zlib_compress_bound(compressor, rows.size()));
  compressed.resize(libdeflate_zlib_compress(compressor, rows.data(), rows.size(), compressed.data(), compressed.size()));
  libdeflate_free_compressor(compressor);
  return testsupport::PngClaiming(side, side, compressed, 1);
}

void WriteWorld(const std::string& name, const testsupport::Bytes& thumbnail) {
  storage::WorldData world;
  world.tempImg = thumbnail;
  platform::WriteFileAtomic(storage::WorldFilePath(name), storage::EncodeWorld(world), nullptr, {.durable = false});
}

void WriteCostlyFolder() {
  for (int i = 0; i < 6; ++i) {
    const fs::path file = storage::WorldFilePath("GARBAGE" + std::to_string(i));
    std::ofstream(file) << "garbage";
    fs::resize_file(file, 250ull << 20);
  }
  const testsupport::Bytes bomb = InterlacedBlankPng(8192);
  for (int i = 0; i < 12; ++i) WriteWorld("BOMB" + std::to_string(i), bomb);
}

void WriteOrdinaryFolder() {
  const auto thumbnail =
      platform::EncodeImage(platform::Bitmap(1440, 1080, {90, 140, 200, 255}), platform::ImageFormat::Png);
  for (int i = 0; i < 18; ++i) WriteWorld("WORLD" + std::to_string(i), thumbnail);
}

// Peak resident memory since the last reset, in MB (Linux: VmHWM, reset by
// writing 5 to clear_refs).
double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Entries {
  int shown = 0, awaited = 0;
};

Entries EntriesOfTheList(platform::Engine& engine) {
  Entries entries;
  platform::SceneLookup::FindFirst(engine, [&entries](platform::GameObject& object) {
    if (auto* slot = object.GetComponent<shell::PlannerSlot>(); slot && object.activeInHierarchy()) {
      ++entries.shown;
      entries.awaited += slot->pictureAwaited();
    }
    return false;
  });
  return entries;
}

// Steps until the list shows entries and every one has its picture, for at
// most a minute of frames.
void Settle(platform::AppLoop& loop, platform::Engine& engine) {
  for (int i = 0; i < 3600; ++i) {
    loop.Step();
    const Entries entries = EntriesOfTheList(engine);
    if (entries.shown > 0 && entries.awaited == 0) return;
  }
}

// Opens the menu's world list over the data folder as it is and scrolls it
// from the top to the bottom, a little at a time, every picture read.
void BrowseTheWorldList() {
  platform::Engine engine;
  platform::AppLoop loop{engine, std::make_shared<platform::HeadlessBackend>()};
  scenes::RegisterScenes(engine.scenes);
  engine.scenes.LoadSceneNow(scenes::kMenuScene);
  loop.Step();
  platform::GameObject::Find(shell::Menu::kObjectName)->GetComponent<shell::PanelHandler>()->PlannerClick();
  Settle(loop, engine);
  platform::GameObject* found = platform::SceneLookup::FindFirst(
      engine, [](platform::GameObject& object) { return object.GetComponent<shell::WorldList>() != nullptr; });
  platform::ScrollRect* scroll = found ? found->GetComponent<shell::WorldList>()->scroll : nullptr;
  for (float y = 1; scroll && y >= 0; y -= 0.125f) {
    scroll->set_verticalNormalizedPosition(y);
    Settle(loop, engine);
  }
}

void MenuMemory(benchmark::State& state, void (*writeFolder)()) {
  platform::Resources::SetRoot(QT_RESOURCES_DIR);
  testsupport::TempHome home;
  fs::create_directories(storage::DataFolder());
  writeFolder();
  double peak = 0;
  for (auto _ : state) {
    ResetPeakResident();
    BrowseTheWorldList();
    peak = std::max(peak, PeakResidentMb());
  }
  state.counters["peak_MB"] = peak;
  state.SetLabel("goal: under 100 MB");
}

void BM_MenuMemoryOverCostlyFiles(benchmark::State& state) { MenuMemory(state, WriteCostlyFolder); }
BENCHMARK(BM_MenuMemoryOverCostlyFiles)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MenuMemoryOverOrdinaryWorlds(benchmark::State& state) { MenuMemory(state, WriteOrdinaryFolder); }
BENCHMARK(BM_MenuMemoryOverOrdinaryWorlds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
