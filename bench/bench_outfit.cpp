// The outfit designer: one press that works out the whole body again
// (equip rules, body assembly, materials) over the shipped catalogue, in
// the rules alone and mirrored onto the scene's objects; loading the
// catalogue and building the character as the scene starts; and a whole
// frame of the dressed outfit scene, drawing included.
#include <benchmark/benchmark.h>

#include "outfit/equip_handle.h"
#include "outfit/equip_rules.h"
#include "outfit/wearables.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/resources.h"
#include "platform/core/scene.h"
#include "scenes/outfit_character.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"

namespace {

// A full outfit of the shipped catalogue, and the item each press toggles.
struct Outfit {
  // Each pair is the list number and the name that Find takes. Both must match the shipped
  // catalogue, because Record aborts on a pair it can't find.
  static constexpr std::pair<int, const char*> kWorn[] = {
      {0, "Wizard Hat"},  {1, "Blue Jeans"},     {2, "Red Sneakers"},  {3, "Striped Sailor Shirt"},
      {5, "White Gloves"}, {6, "Red Cape"},      {8, "Brown Beard"},   {11, "Black Sunglasses"},
      {15, "Red Scarf"},   {19, "Cat Tail"},     {20, "Laser Pistol"}, {21, "Brown Spiky Hair"},
      {22, "Slime Pet"},   {14, "Rainbow Brows"}};
  static constexpr std::pair<int, const char*> kPressed = {0, "Zombie Hood"};

  // Returns a reference to the record Find points at, not a copy, so the list has to outlive its
  // use. Aborting on a missing item keeps a renamed one from quietly timing a smaller outfit.
  static const outfit::WearablesData& Record(const outfit::WearablesList& list, std::pair<int, const char*> item) {
    const auto* wd = list.Find(item.first, item.second);
    if (!wd) std::abort();
    return *wd;
  }
};

outfit::WearablesList LoadCatalogue() {
  platform::Resources::SetRoot(QT_RESOURCES_DIR);
  auto loaded = scenes::LoadShippedWearables();
  if (!loaded.list) std::abort();
  // The list is a member of the loaded result, not a local variable, so without the explicit move
  // it would be copied.
  return std::move(*loaded.list);
}

void BM_PressInTheRules(benchmark::State& state) {
  const outfit::WearablesList list = LoadCatalogue();
  // The catalogue is declared first and so outlives the rules made from it. Dressing the whole
  // outfit happens before the loop and is not timed.
  outfit::EquipRules rules(list, platform::Material{});
  rules.Start();
  for (auto item : Outfit::kWorn) rules.EquipThis(Outfit::Record(list, item));
  const auto& pressed = Outfit::Record(list, Outfit::kPressed);
  // Nothing is reset between iterations: each press starts from the outfit the last one left, and
  // the figure is the average over them.
  for (auto _ : state) {
    rules.EquipThis(pressed);
    benchmark::DoNotOptimize(rules.slot(outfit::Slot::hat));
  }
  // Only text shown beside the result; nothing compares the measured time with it.
  state.SetLabel("goal 200 us");
}
BENCHMARK(BM_PressInTheRules)->Unit(benchmark::kMicrosecond);

// Brings up the outfit scene with the full outfit on, ready for timing. The home is declared
// before the engine, so it exists before any scene loads and goes away after the engine does.
struct Scene {
  Scene() {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kSetScene);
    engine.Frame(1.0 / 60);
    std::vector<outfit::EquipHandle*> found;
    for (auto& root : engine.scenes.GetActiveScene().roots()) root->GetComponentsInChildren(found, true);
    // at() throws if the scene holds no such component, so a scene without a character stops the
    // run here.
    eh = found.at(0);
    eh->gameObject().SetActive(true);
    platform::GameObject::Find("genderChoice")->SetActive(false);
    // Runs a frame with the character active and the choice hidden before anything is put on; the
    // frame after the dressing keeps its follow-up work out of the first timed iteration.
    engine.Frame(1.0 / 60);
    for (auto item : Outfit::kWorn) eh->EquipThis(Outfit::Record(eh->rules().catalogue(), item));
    engine.Frame(1.0 / 60);
  }
  // Cameras draw first and canvases second onto the same bitmap, so the interface lies over the
  // scene.
  void DrawnFrame(platform::Bitmap& screen) {
    engine.Frame(1.0 / 60);
    platform::Camera::RenderAllCameras(screen);
    platform::Canvas::RenderAll(screen);
  }
  testsupport::TempHome home;
  platform::Engine engine;
  outfit::EquipHandle* eh = nullptr;
};

void BM_PressOnTheCharacter(benchmark::State& state) {
  Scene scene;
  const auto& pressed = Outfit::Record(scene.eh->rules().catalogue(), Outfit::kPressed);
  // No frame runs inside the loop, so work left for the next frame is not in this figure.
  for (auto _ : state) scene.eh->EquipThis(pressed);
  state.SetLabel("goal 200 us");
}
BENCHMARK(BM_PressOnTheCharacter)->Unit(benchmark::kMicrosecond);

// From the data file and picture files on disk (nothing cached) to the
// wired character.
void BM_LoadCatalogueAndBuildCharacter(benchmark::State& state) {
  testsupport::TempHome home;
  platform::Engine engine;
  // Gives the created objects an active scene with nothing else in it.
  engine.scenes.Register(0, "Empty", [](platform::Scene&) {});
  engine.scenes.LoadSceneNow(0);
  platform::Resources::SetRoot(QT_RESOURCES_DIR);
  for (auto _ : state) {
    // Inside the measure, so that each iteration reads the pictures from disk again.
    platform::Resources::ClearCache();
    auto* holder = platform::GameObject::Create("Wearables");
    auto* wearables = holder->AddComponent<outfit::Wearables>(LoadCatalogue());
    outfit::EquipHandle* eh = scenes::BuildCharacter(*wearables, nullptr, nullptr);
    benchmark::DoNotOptimize(eh);
    state.PauseTiming();
    // The character is built from the wearables, so both are removed together, and the frame lets
    // the removal take effect. Otherwise characters would pile up from one iteration to the next.
    platform::Destroy(&eh->gameObject());
    platform::Destroy(holder);
    engine.Frame(1.0 / 60);
    state.ResumeTiming();
  }
  state.SetLabel("goal 50 ms");
}
BENCHMARK(BM_LoadCatalogueAndBuildCharacter)->Unit(benchmark::kMillisecond);

void BM_DressedOutfitSceneFrame(benchmark::State& state) {
  Scene scene;
  platform::Bitmap screen(1280, 800);
  for (auto _ : state) scene.DrawnFrame(screen);
  state.SetLabel("goal 2 ms");
}
// Reported in microseconds, so the 2 ms goal reads as 2000.
BENCHMARK(BM_DressedOutfitSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
