/*
 * Builds the ground that the custom block tests stand on: a temporary home, an engine with the
 * scenes registered and a world manager that names the world to open. Pictures and a stored world
 * are written to disk first; Open then loads the planner scene and looks up its save manager,
 * build system and custom logic. The helpers for slots, clicks, saving and placed items work
 * through those three pointers, so they need Open to have run.
 */
#pragma once
// The planner scene as a user meets it, opened on the world "TEST" of a
// home folder of the test's own, with picture files in its custom folder
// and the customs grid one click away.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "custom/custom_blocks.h"
#include "custom/custom_logic.h"
#include "custom/slot_plan.h"
#include "picture_files.h"
#include "placement/block_system.h"
#include "placement/build_system.h"
#include "placement/placed_item.h"
#include "placement/xml_manager.h"
#include "platform/services/application.h"
#include "platform/services/atomic_file.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/scenes.h"
#include "storage/data_folder.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "storage/world_manager.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"

namespace custom::testing {

namespace fs = std::filesystem;

inline constexpr const char* kWorld = "TEST";

class CustomPlannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    // The planner learns which world to open from this object. It has to outlive the scene load in
    // Open, hence DontDestroyOnLoad.
    auto* carrier = platform::GameObject::Create(storage::WorldManager::kObjectName);
    carrier->AddComponent<storage::WorldManager>()->world = kWorld;
    platform::DontDestroyOnLoad(carrier);
  }

  // A test may switch the platform to a phone; the override is global and would otherwise carry
  // over into later tests.
  void TearDown() override { platform::Application::ResetPlatformForTesting(); }

  // Asked for anew on each call, because the path depends on the platform set at that moment.
  fs::path Folder() const { return storage::CustomFolder(); }
  fs::path WorldFile() const { return storage::WorldFilePath(kWorld); }
  void AddPicture(const std::string& name, platform::Rgba8 colour, int side = 32) {
    WriteBytes(Folder() / name, Png(side, side, colour));
  }
  void StoreWorld(const storage::WorldData& world) {
    fs::create_directories(storage::DataFolder());
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(platform::WriteFileAtomic(WorldFile(), storage::EncodeWorld(world)));
  }
  storage::WorldData SavedWorld() const {
    auto bytes = platform::ReadFile(WorldFile());
    // ASSERT cannot be used in a function that returns a value, so failures are recorded with
    // EXPECT and an empty world is returned for the test to go on with.
    EXPECT_TRUE(bytes);
    auto world = storage::DecodeWorld(bytes ? *bytes : std::vector<std::uint8_t>{});
    EXPECT_TRUE(world.ok());
    return world.ok() ? std::get<storage::WorldData>(world.value()) : storage::WorldData{};
  }

  // Opens (or opens again) the planner on the world, as the menu does.
  void Open() {
    engine.scenes.LoadSceneNow(scenes::kPlannerScene);
    ui.Frames(2);
    // Loading replaces the scene's objects, so the three pointers are looked up again on each
    // opening. References to slots or placed items taken before it must not be used afterwards.
    xml = platform::GameObject::Find(placement::kSaveManagerName)->GetComponent<placement::XMLManager>();
    build = platform::GameObject::Find(placement::kPlacementRootName)->GetComponent<placement::BuildSystem>();
    logic = platform::GameObject::Find(kCustomHandlerName)->GetComponent<CustomLogic>();
  }
  // The button toggles: a second call puts the grid away again, as a test does before it clicks
  // into the world.
  void ToggleCustoms() {
    ui.Click("customsBtn");
    ui.Seconds(1);
  }
  void Save() {
    std::string error;
    ASSERT_TRUE(xml->SaveBlocks(&error)) << error;
  }

  CustomBlocks* Slot(int slotNum) const {
    platform::Transform& holder = logic->customHolder->transform();
    for (int i = 0; i < holder.childCount(); ++i) {
      platform::GameObject& child = holder.GetChild(i)->gameObject();
      // A slot being replaced can still be among the children under the same name until its
      // destruction is carried out, so pending ones are skipped here and in the counts below.
      if (child.destroyPending() || child.name() != CustomName(slotNum)) continue;
      if (auto* slot = child.GetComponent<CustomBlocks>()) return slot;
    }
    return nullptr;
  }
  // Counts placeholders too, but not the notice, which shares the holder and has no CustomBlocks.
  int SlotCount() const {
    int n = 0;
    platform::Transform& holder = logic->customHolder->transform();
    for (int i = 0; i < holder.childCount(); ++i) {
      auto& child = holder.GetChild(i)->gameObject();
      n += !child.destroyPending() && child.GetComponent<CustomBlocks>() != nullptr;
    }
    return n;
  }
  // Clicks at the middle of the slot's part through the pointer, as a user would, instead of
  // invoking its listener.
  void ClickOn(int slotNum, const char* part) {
    CustomBlocks* slot = Slot(slotNum);
    ASSERT_NE(slot, nullptr) << CustomName(slotNum);
    platform::Transform* element = slot->transform().Find(part);
    ASSERT_NE(element, nullptr) << part;
    ui.ClickAt(element->gameObject().GetComponent<platform::RectTransform>()->ScreenRect().center());
  }
  void PlaceAt(platform::Vector2 cell) {
    // The cell is a position in the world, so the main camera has to turn it into a screen point
    // first.
    ui.ClickAt(platform::Camera::main()->WorldToScreenPoint({cell.x, cell.y, 0}).xy());
  }

  // Returns the items in the order of the root's children, leaving out those about to be
  // destroyed.
  std::vector<platform::GameObject*> PlacedNamed(const std::string& name) const {
    std::vector<platform::GameObject*> found;
    platform::Transform& root = build->transform();
    for (int i = 0; i < root.childCount(); ++i) {
      auto& child = root.GetChild(i)->gameObject();
      if (!child.destroyPending() && child.name() == name) found.push_back(&child);
    }
    return found;
  }
  // The colour of the middle pixel of what a placed item shows.
  static platform::Rgba8 ShownColour(const platform::GameObject& item) {
    const auto& sprite = item.GetComponent<platform::SpriteRenderer>()->sprite;
    EXPECT_TRUE(sprite && sprite->texture);
    if (!sprite || !sprite->texture) return {};
    // The middle of a 32 x 32 picture, the size the tests use by default.
    return sprite->texture->image().at(16, 16);
  }

  // Members are built in this order and destroyed in reverse: the home folder exists before the
  // engine and outlasts it, and the driver needs the engine.
  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
  placement::XMLManager* xml = nullptr;
  placement::BuildSystem* build = nullptr;
  CustomLogic* logic = nullptr;
};

}  // namespace custom::testing
