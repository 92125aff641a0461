/*
 * Builds a planner in an engine of its own and offers helpers that turn clicks, key presses and
 * world positions into engine input, followed by frames. Construction builds the camera, the
 * placement root, the canvas and the menu, and the first frame waits for SetUp. Input set by a
 * helper takes effect when a frame runs, so the click and key helpers step once after the press
 * and once after the release. The raw pointers belong to the current engine and are filled again
 * on a restart, while the home folder, the pictures and the request counter outlive it.
 */
#pragma once
// The planner as the menu meets it: the grid with the build system and the
// undo history, the world keeper, the live key-binding record, the search
// field and the tool bar with its panels made by the menu builder, in a home
// folder and a picture root of the test's own. Runs can be ended and
// started again, as closing and reopening the app does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "placement/block_system.h"
#include "placement/build_system.h"
#include "placement/open_world.h"
#include "placement/placed_item.h"
#include "placement/test_pictures.h"
#include "placement/undo_redo.h"
#include "placement/xml_manager.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/runs/scene_lookup.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "placement/world_hooks.h"
#include "support/temp_home.h"
#include "tools/hotkeys.h"
#include "tools/planner_menu.h"
#include "tools/planner_menu_builder.h"

namespace tools::testing {

using platform::GameObject;
using platform::KeyCode;
using platform::Vector2;

// Stands in for the picture maker in the menu's context. It makes no picture and counts the
// requests, so a test can check that one was asked for.
struct CountingPictures : placement::PictureRequest {
  int requests = 0;
  void CaptureScreenshot() override { ++requests; }
};

class PlannerMenuTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // PlaceItem loads its sprite from the same "Planner/Blocks/" path, so a name it is given needs a
  // picture added here.
  PlannerMenuTest() {
    pictures.Add("Planner/Blocks/Soil Block");
    pictures.Add("Planner/Blocks/Stone");
    engine = std::make_unique<platform::Engine>();
    BuildPlanner();
  }
  // The engine goes first, while the platform set by a test still holds and the home folder still
  // exists.
  ~PlannerMenuTest() override {
    engine.reset();
    platform::Application::ResetPlatformForTesting();
  }
  // The first frame runs here, so a derived fixture can set the platform first.
  void SetUp() override { Step(); }

  // The old engine is destroyed before the new one is made, so two never live at once. Pointers a
  // test copied out of the old run dangle afterwards; the fixture's own are set again.
  void Restart() {
    engine.reset();
    engine = std::make_unique<platform::Engine>();
    BuildPlanner();
    Step();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Frame(kFrame);
  }
  platform::Input& input() { return engine->input; }

  void PointAtScreen(Vector2 screen) { input().SetMousePosition(screen); }
  void PointAtWorld(Vector2 world) { PointAtScreen(camera->WorldToScreenPoint({world.x, world.y, 0}).xy()); }
  Vector2 CentreOf(const GameObject& element) const {
    return element.GetComponent<platform::RectTransform>()->ScreenRect().center();
  }
  Vector2 CentreOf(const std::string& name) const {
    GameObject* element = platform::SceneLookup::FindActive(*engine, name);
    // A missing element is recorded as a failure and the test goes on with a default point,
    // because a function that returns a value cannot use ASSERT.
    EXPECT_NE(element, nullptr) << "no active element " << name;
    return element ? CentreOf(*element) : Vector2{};
  }
  // Presses the primary button for one frame and releases it in the next.
  void ClickScreen(Vector2 screen) {
    PointAtScreen(screen);
    input().SetMouseButton(0, true);
    Step();
    input().SetMouseButton(0, false);
    Step();
  }
  void Click(const std::string& name) { ClickScreen(CentreOf(name)); }
  void ClickWorld(Vector2 world) { ClickScreen(camera->WorldToScreenPoint({world.x, world.y, 0}).xy()); }
  void PressKey(KeyCode key) {
    input().SetKey(key, true);
    Step();
    input().SetKey(key, false);
    Step();
  }

  static bool Shown(const platform::Ref<GameObject>& panel) { return panel && panel->activeSelf(); }
  // Counts the direct children of the root, those still waiting to be destroyed included.
  int PlacedCount() const { return root->transform().childCount(); }
  // A placed item made as the user's placements are.
  GameObject* PlaceItem(const std::string& name, Vector2 cell) {
    // Goes straight to CreatePlacedItem, past the pointer and the held item. The cell is used as
    // given, without snapping here.
    auto record = std::make_shared<placement::Items>();
    record->name = name;
    record->sprite = platform::Resources::LoadSprite("Planner/Blocks/" + name);
    record->type = storage::ItemType::Blocks;
    record->ZIndex = 3;
    return placement::CreatePlacedItem(root->transform(), record, record->sprite, {cell.x, cell.y, 0});
  }

  // Members are destroyed in reverse order, so the folder, declared first, goes last.
  testsupport::TempHome home;
  placement::testing::TestPictures pictures;
  CountingPictures exporter;
  std::unique_ptr<platform::Engine> engine;

  platform::Camera* camera = nullptr;
  GameObject* root = nullptr;
  placement::BuildSystem* build = nullptr;
  placement::UndoRedo* undo = nullptr;
  placement::XMLManager* xml = nullptr;
  platform::Text* saveNotice = nullptr;
  Hotkeys* record = nullptr;
  GameObject* canvas = nullptr;
  platform::InputField* search = nullptr;
  GameObject* grid = nullptr;
  PlannerMenu* menu = nullptr;

 private:
  // The root and its components come before the menu because the context hands them over as ready
  // pointers. Build system and undo history point at each other, so both must exist before either
  // link is set.
  void BuildPlanner() {
    camera = GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    camera->orthographicSize = 32;
    camera->transform().set_position({0, 0, -10});
    root = GameObject::Create(placement::kPlacementRootName);
    build = root->AddComponent<placement::BuildSystem>();
    undo = root->AddComponent<placement::UndoRedo>();
    build->undoredo = undo;
    build->cam = camera;
    undo->bs = build;
    record = GameObject::Create("Hotkeys")->AddComponent<Hotkeys>();

    platform::UiFactory ui(PlannerStyle());
    ui.CreateEventSystem();
    canvas = &ui.CreateCanvas("Canvas")->gameObject();
    search = ui.CreateInputField("searchInput", &canvas->transform(), "Search");
    platform::UiFactory::Place(*search->rectTransform(), {0, 0}, {10, 10}, {240, 40});
    saveNotice = ui.CreateLabel("autoSave", &canvas->transform(), "");
    platform::UiFactory::Place(*saveNotice->rectTransform(), {1, 0}, {-10, 10}, {400, 40});
    grid = GameObject::Create("grid");

    xml = GameObject::Create(placement::kSaveManagerName)->AddComponent<placement::XMLManager>();
    xml->placement = root;
    xml->autoSave = saveNotice;

    BuildContext context;
    context.placement = root;
    context.buildSystem = build;
    context.undoRedo = undo;
    context.xml = xml;
    context.grid = grid;
    context.pngConvert = &exporter;
    context.searchInput = search;
    menu = BuildPlannerMenu(canvas->transform(), context);
  }
};

}  // namespace tools::testing
