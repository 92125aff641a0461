// The planner's view: one camera frame step (all ten steps), opening the
// palette on a category grid (the shipped catalogue's largest holds 49
// items), and whole frames of a full world while zooming across the
// camera's range, drawing included.
#include <benchmark/benchmark.h>

#include "placement/placed_item.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"
#include "tools/block_menu.h"
#include "tools/cam.h"

namespace {

struct Planner {
  Planner() {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kPlannerScene);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    cam = platform::Camera::main()->gameObject().GetComponent<tools::Cam>();
  }
  void FillWorld() {
    auto* root = platform::GameObject::Find(placement::kPlacementRootName);
    const char* names[] = {"Stone Background", "Soil Block", "Bookshelf", "Wire"};
    const storage::ItemType types[] = {storage::ItemType::Backgrounds, storage::ItemType::Blocks,
                                       storage::ItemType::Props, storage::ItemType::Wires};
    for (int layer = 0; layer < 4; ++layer)
      for (int x = -39; x <= 40; ++x)
        for (int y = -29; y <= 30; ++y) {
          auto record = std::make_shared<placement::Items>(
              placement::Items{names[layer], placement::FindItemSprite(names[layer], types[layer]), types[layer], 3});
          placement::CreatePlacedItem(root->transform(), record, record->sprite, {float(x), float(y), 0});
        }
    engine.Frame(1.0 / 60);
  }
  testsupport::TempHome home;
  platform::Engine engine;
  tools::Cam* cam = nullptr;
};

void BM_CameraFrameStep(benchmark::State& state) {
  Planner planner;
  for (auto _ : state) planner.cam->Update();
  state.SetLabel("goal 20 us");
}
BENCHMARK(BM_CameraFrameStep)->Unit(benchmark::kMicrosecond);

void BM_OpenLargestCategoryGrid(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto planner = std::make_unique<Planner>();
    std::vector<tools::BlockMenu*> menus;
    for (auto& root : planner->engine.scenes.GetActiveScene().roots()) root->GetComponentsInChildren(menus, true);
    state.ResumeTiming();
    menus[0]->PropClick();
    planner->engine.Frame(1.0 / 60);
    state.PauseTiming();
    planner.reset();
    state.ResumeTiming();
  }
  state.SetLabel("49 props: the click and the frame that shows the grid; goal 5 ms for 200");
}
BENCHMARK(BM_OpenLargestCategoryGrid)->Unit(benchmark::kMillisecond);

void BM_ZoomingFrameOfAFullWorld(benchmark::State& state) {
  Planner planner;
  planner.FillWorld();
  platform::Bitmap screen(1280, 800);
  bool zoomingIn = true;
  for (auto _ : state) {
    planner.engine.input.SetKey(zoomingIn ? platform::KeyCode::Equals : platform::KeyCode::Minus, true);
    planner.engine.Frame(1.0 / 60);
    platform::Camera::RenderAllCameras(screen);
    platform::Canvas::RenderAll(screen);
    planner.engine.input.ReleaseAll();
    const auto* camera = platform::Camera::main();
    if (camera->orthographicSize <= planner.cam->min + 0.01f) zoomingIn = false;
    if (camera->orthographicSize >= planner.cam->max - 0.01f) zoomingIn = true;
  }
  state.SetLabel("engine frame + drawing, 19,200 items; goal 16 ms");
}
BENCHMARK(BM_ZoomingFrameOfAFullWorld)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
