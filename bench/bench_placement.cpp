// The planner's per-frame placement work in a full world (80 x 60 cells,
// each holding a block, a background, a special and a wire: 19,200 placed
// items), and one undo of a ten-action step in that world.
//
// "every item uncovered" gives every placed item an alternative picture, so
// every item is watched by the cover check: the worst case. "shipped art" uses
// the generated pictures beside the program, where only blocks and some
// props have one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "placement/block_system.h"
#include "placement/build_system.h"
#include "placement/category.h"
#include "placement/grid.h"
#include "placement/placed_item_index.h"
#include "placement/placed_item.h"
#include "placement/undo_redo.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"

namespace {

using namespace placement;
using platform::GameObject;
using platform::Vector3;
using storage::ItemType;

constexpr double kFrame = 1.0 / 60;

struct Kind {
  const char* name;
  ItemType type;
};

constexpr Kind kShippedKinds[] = {{"Soil Block", ItemType::Blocks},
                                  {"Cave Background", ItemType::Backgrounds},
                                  {"Checkpoint", ItemType::Specials},
                                  {"Horizontal Wire", ItemType::Wires}};
constexpr Kind kUncoveredKinds[] = {{"Soil Block", ItemType::Blocks},
                                    {"Cave Wall", ItemType::Backgrounds},
                                    {"Door", ItemType::Specials},
                                    {"Wire", ItemType::Wires}};

// Item pictures, each with an alternative, in a folder of their own.
class UncoveredArt {
 public:
  UncoveredArt() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qt-bench-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    auto png = platform::EncodeImage(platform::Bitmap(32, 32, {90, 60, 30, 255}), platform::ImageFormat::Png);
    for (const Kind& kind : kUncoveredKinds) {
      Write(CategoryFolder(kind.type) + "/" + kind.name, png);
      Write(std::string("Planner/Alt/") + kind.name + " alt", png);
    }
    platform::Resources::SetRoot(root_);
  }
  ~UncoveredArt() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

 private:
  void Write(const std::string& path, const std::vector<std::uint8_t>& png) {
    auto file = root_ / (path + ".png");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  }
  std::filesystem::path root_;
};

class FullWorld {
 public:
  template <std::size_t N>
  explicit FullWorld(const Kind (&kinds)[N]) {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    camera->orthographicSize = 32;
    camera->transform().set_position({0, 0, -10});
    root = GameObject::Create(kPlacementRootName);
    build = root->AddComponent<BuildSystem>();
    undo = root->AddComponent<UndoRedo>();
    for (const Kind& kind : kinds) {
      auto sprite = FindItemSprite(kind.name, kind.type);
      for (int y = kMinCellY; y <= kMaxCellY; ++y)
        for (int x = kMinCellX; x <= kMaxCellX; ++x) {
          auto record = std::make_shared<Items>(Items{kind.name, sprite, kind.type, CategoryOf(kind.type).ZIndex});
          CreatePlacedItem(root->transform(), record, sprite, {float(x), float(y), 0});
        }
    }
    Vector3 pointer = camera->WorldToScreenPoint({3, 4, 0});
    engine.input.SetMousePosition({pointer.x, pointer.y});
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    root->GetComponentsInChildren(items);
  }

  // One undo step of ten actions on the top row: the items standing there
  // recorded as placed, or removed (and then taken away) as a drag of the
  // secondary button would have done.
  void RecordTen(bool removals) {
    std::vector<Action> step;
    for (int x = 0; x < 10; ++x) {
      Vector3 at(float(x), kMaxCellY, 0);
      auto* placed = PlacedItemIndex::Of(root->transform()).FindFirst(at, [](const BlockSystem&) { return true; });
      step.push_back(removals ? Action::Removal(placed->item, at) : Action::Placement(placed->item, at));
      if (removals) platform::Destroy(&placed->gameObject());
    }
    undo->AddToPress(step);
    undo->EndPress();
    engine.Frame(kFrame);
  }

  platform::Engine engine;
  GameObject* root = nullptr;
  BuildSystem* build = nullptr;
  UndoRedo* undo = nullptr;
  std::vector<BlockSystem*> items;
};

// The placement root's pass over every watched item, then the build step.
void CoverChecksAndBuildStep(benchmark::State& state, FullWorld& world) {
  auto& index = PlacedItemIndex::Of(world.root->transform());
  for (auto _ : state) {
    index.Update();
    world.build->Update();
  }
  state.counters["items"] = double(world.items.size());
  state.counters["watched"] = double(index.coverWatch().size());
}

void BM_CoverChecksAndBuildStep_EveryItemUncovered(benchmark::State& state) {
  UncoveredArt art;
  FullWorld world(kUncoveredKinds);
  CoverChecksAndBuildStep(state, world);
}
BENCHMARK(BM_CoverChecksAndBuildStep_EveryItemUncovered)->Unit(benchmark::kMicrosecond);

void BM_CoverChecksAndBuildStep_ShippedArt(benchmark::State& state) {
  platform::Resources::SetRoot(std::filesystem::canonical("/proc/self/exe").parent_path() / "resources");
  FullWorld world(kShippedKinds);
  CoverChecksAndBuildStep(state, world);
}
BENCHMARK(BM_CoverChecksAndBuildStep_ShippedArt)->Unit(benchmark::kMicrosecond);

// As while painting: every frame one cell's items change, so the items
// below it test again.
void BM_CoverChecksAndBuildStep_OneCellChangedEachFrame(benchmark::State& state) {
  UncoveredArt art;
  FullWorld world(kUncoveredKinds);
  auto& index = PlacedItemIndex::Of(world.root->transform());
  int x = kMinCellX;
  for (auto _ : state) {
    index.coverWatch().Touch({float(x) - 0.5f, 4.5f, 1, 1});
    index.Update();
    world.build->Update();
    x = x == kMaxCellX ? kMinCellX : x + 1;
  }
}
BENCHMARK(BM_CoverChecksAndBuildStep_OneCellChangedEachFrame)->Unit(benchmark::kMicrosecond);

// The whole engine frame for comparison: every component of the scene,
// colliders following their objects, routines.
void BM_WholeFrame_EveryItemUncovered(benchmark::State& state) {
  UncoveredArt art;
  FullWorld world(kUncoveredKinds);
  for (auto _ : state) world.engine.Frame(kFrame);
}
BENCHMARK(BM_WholeFrame_EveryItemUncovered)->Unit(benchmark::kMicrosecond);

// Undo of a step of ten placements removes ten items; the redo and the
// frames that end the removed items and start the new ones are not timed.
void BM_UndoStepOfTenPlacements(benchmark::State& state) {
  UncoveredArt art;
  FullWorld world(kUncoveredKinds);
  world.RecordTen(false);
  for (auto _ : state) {
    world.undo->ActionUndo();
    state.PauseTiming();
    world.engine.Frame(kFrame);
    world.undo->ActionRedo();
    world.engine.Frame(kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoStepOfTenPlacements)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Undo of a step of ten removals makes ten placed items again.
void BM_UndoStepOfTenRemovals(benchmark::State& state) {
  UncoveredArt art;
  FullWorld world(kUncoveredKinds);
  world.RecordTen(true);
  for (auto _ : state) {
    world.undo->ActionUndo();
    state.PauseTiming();
    world.engine.Frame(kFrame);
    world.undo->ActionRedo();
    world.engine.Frame(kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoStepOfTenRemovals)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
