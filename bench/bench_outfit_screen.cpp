// The outfit screen: a frame of search ranking over 1,000 wearables with a
// 12-letter query; opening the largest section grid (the frame that lays
// it out and draws it); the outfit picture's main-thread part (rendering
// and the copy handed to the writing thread); and scene 2 from the set
// panel's press to its first drawn frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "outfit/equip_handle.h"
#include "outfit/wearables_handle.h"
#include "outfit/wearables_render.h"
#include "platform/base/name_ranking.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"

namespace {

constexpr double kFrame = 1.0 / 60;

template <class T>
T* Only(platform::Engine& engine) {
  std::vector<T*> found;
  for (auto& root : engine.scenes.GetActiveScene().roots()) root->GetComponentsInChildren(found, true);
  return found.empty() ? nullptr : found[0];
}

void BM_SearchRankingOf1000Records(benchmark::State& state) {
  static const char* kWords[] = {"Red", "Blue", "Wizard", "Hat", "Golden", "Shirt", "Laser", "Pistol",
                                 "Sailor", "Cape", "Dragon", "Scarf", "Pixel", "Boots", "Mask", "Wings"};
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i)
    names.push_back(std::string(kWords[i % 16]) + " " + kWords[(i / 16) % 16] + " " + std::to_string(i));
  platform::NameRanking ranking;
  ranking.SetNames(names);
  const std::string query = "wizard scarf";  // 12 letters
  for (auto _ : state) benchmark::DoNotOptimize(ranking.Rank(query, 10).data());
  state.SetLabel("goal 1 ms a frame");
}
BENCHMARK(BM_SearchRankingOf1000Records)->Unit(benchmark::kMicrosecond);

struct OutfitScene {
  OutfitScene() {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kSetScene);
    engine.Frame(kFrame);
    platform::GameObject::Find("genderChoice")->SetActive(false);
    Only<outfit::EquipHandle>(engine)->gameObject().SetActive(true);
    DrawnFrame();
  }
  void DrawnFrame() {
    engine.Frame(kFrame);
    platform::Camera::RenderAllCameras(screen);
    platform::Canvas::RenderAll(screen);
  }
  testsupport::TempHome home;
  platform::Engine engine;
  platform::Bitmap screen{1280, 800};
};

void BM_OpenTheLargestSection(benchmark::State& state) {
  OutfitScene scene;
  auto* handle = Only<outfit::WearablesHandle>(scene.engine);
  const auto& list = handle->wearablesList;
  int largest = 0;
  for (int i = 0; i < outfit::WearablesList::kListCount; ++i)
    if (list->List(i).size() > list->List(largest).size()) largest = i;
  const int other = largest == 0 ? 1 : 0;
  for (auto _ : state) {
    state.PauseTiming();
    handle->ChangeSection(other);
    scene.DrawnFrame();
    state.ResumeTiming();
    handle->ChangeSection(largest);
    scene.DrawnFrame();
  }
  state.SetLabel(std::string(outfit::WearablesList::SectionName(largest)) + ", " +
                 std::to_string(list->List(largest).size()) + " items; goal 5 ms");
}
BENCHMARK(BM_OpenTheLargestSection)->Unit(benchmark::kMillisecond);

void BM_OutfitPictureOnTheMainThread(benchmark::State& state) {
  OutfitScene scene;
  auto* picture = Only<outfit::WearablesRender>(scene.engine);
  // The scene's size, and a new component's.
  picture->captureWidth = int(state.range(0));
  picture->captureHeight = int(state.range(1));
  for (auto _ : state) {
    // What the writing thread is given: its own copy of the pixels.
    platform::Bitmap handed = picture->RenderPicture();
    benchmark::DoNotOptimize(handed.data());
  }
  state.SetLabel(std::to_string(picture->captureWidth) + " x " + std::to_string(picture->captureHeight) +
                 "; goal 50 ms");
}
BENCHMARK(BM_OutfitPictureOnTheMainThread)->Unit(benchmark::kMillisecond)->Args({1440, 1080})->Args({2880, 2160});

void BM_SetSceneFromThePressToItsFirstDrawnFrame(benchmark::State& state) {
  testsupport::TempHome home;
  platform::Resources::SetRoot(QT_RESOURCES_DIR);
  platform::Bitmap screen(1280, 800);
  for (auto _ : state) {
    platform::Engine engine;
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kMenuScene);
    engine.Frame(kFrame);
    platform::GameObject::Find("setBtn")->GetComponent<platform::Button>()->onClick.Invoke();
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    auto* start = platform::GameObject::Find("setStartBtn");
    if (!start) std::abort();
    // Cold, as the first visit of a run: the outfit pictures are read from disk.
    platform::Resources::ClearCache();
    // The press itself, then frames until the outfit scene has drawn once.
    const auto began = std::chrono::steady_clock::now();
    start->GetComponent<platform::Button>()->onClick.Invoke();
    for (int i = 0; i < 600 && engine.scenes.GetActiveScene().buildIndex() != scenes::kSetScene; ++i)
      engine.Frame(kFrame);
    engine.Frame(kFrame);
    platform::Camera::RenderAllCameras(screen);
    platform::Canvas::RenderAll(screen);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
  }
  state.SetLabel("goal 150 ms");
}
BENCHMARK(BM_SetSceneFromThePressToItsFirstDrawnFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
