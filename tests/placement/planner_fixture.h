#pragma once
// The planner's grid as the user meets it: "Block Placement" with the build
// system and the undo history, a "Main Camera" over the grid at 12.5 pixels
// a cell (so halves of cells land on exact pixels), pointer and buttons fed
// through the engine's input, and pictures of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "placement/block_system.h"
#include "placement/build_system.h"
#include "placement/category.h"
#include "placement/grid.h"
#include "placement/placed_item.h"
#include "placement/undo_redo.h"
#include "platform/services/application.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "test_pictures.h"

namespace placement::testing {

inline constexpr int kPrimary = 0, kSecondary = 1, kMiddle = 2;

class PlannerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  PlannerTest() {
    pictures.AddAll({"Planner/Blocks/Soil Block", "Planner/Alt/Soil Block alt", "Planner/Blocks/Stone",
                     "Planner/Props/Barrel", "Planner/Backgrounds/Cave Wall", "Planner/Specials/Door",
                     "Planner/Wires/Wire"});
    camera = platform::GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    camera->orthographicSize = 32;
    camera->transform().set_position({0, 0, -10});
    root = platform::GameObject::Create(kPlacementRootName);
    build = root->AddComponent<BuildSystem>();
    undo = root->AddComponent<UndoRedo>();
    PointAt({0, 0});
    Step();
  }
  ~PlannerTest() override { platform::Application::ResetPlatformForTesting(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  void PointAt(platform::Vector2 world) {
    platform::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    engine.input.SetMousePosition({screen.x, screen.y});
  }
  void Press(int button) { engine.input.SetMouseButton(button, true); }
  void Release(int button) { engine.input.SetMouseButton(button, false); }
  // Presses and releases a button over a cell, one frame each.
  void Click(platform::Vector2 world, int button = kPrimary) {
    PointAt(world);
    Press(button);
    Step();
    Release(button);
    Step();
  }
  void Hand(const std::string& name, storage::ItemType type) {
    build->item = std::make_shared<Items>(Items{name, FindItemSprite(name, type), type, CategoryOf(type).ZIndex});
  }
  void PressKeys(std::initializer_list<platform::KeyCode> keys) {
    for (auto k : keys) engine.input.SetKey(k, true);
    Step();
    for (auto k : keys) engine.input.SetKey(k, false);
    Step();
  }

  // The placed items standing on a cell, in the order of the root's children.
  std::vector<std::string> NamesAt(platform::Vector2 cell) const {
    std::vector<std::string> names;
    auto& t = root->transform();
    for (int i = 0; i < t.childCount(); ++i) {
      auto& object = t.GetChild(i)->gameObject();
      if (!object.destroyPending() && object.GetComponent<BlockSystem>() &&
          SameCell(object.transform().position(), {cell.x, cell.y, 0}))
        names.push_back(object.name());
    }
    return names;
  }
  int PlacedCount() const { return root->transform().childCount(); }
  platform::GameObject* Preview() const { return platform::GameObject::Find(kBlockTemplateName); }

  TestPictures pictures;  // outlives the engine, whose end destroys the items
  platform::Engine engine;
  platform::Camera* camera = nullptr;
  platform::GameObject* root = nullptr;
  BuildSystem* build = nullptr;
  UndoRedo* undo = nullptr;
};

}  // namespace placement::testing
