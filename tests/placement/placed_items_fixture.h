#pragma once
// A planner grid without the planner: a placement root, pictures of the
// test's own, and a frame clock at 60 frames a second.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "placement/block_system.h"
#include "placement/category.h"
#include "placement/placed_item.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "test_pictures.h"

namespace placement::testing {

class PlacedItemsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  TestPictures pictures;  // outlives the engine, whose end destroys the items
  platform::Engine engine;
  platform::Transform* root = &platform::GameObject::Create(kPlacementRootName)->transform();

  static std::shared_ptr<Items> Record(const std::string& name, storage::ItemType type) {
    return std::make_shared<Items>(Items{name, FindItemSprite(name, type), type, CategoryOf(type).ZIndex});
  }
  platform::GameObject* Place(const std::string& name, storage::ItemType type, platform::Vector3 at) {
    auto record = Record(name, type);
    return CreatePlacedItem(*root, record, record->sprite, at);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  static const platform::SpritePtr& Shown(const platform::GameObject* item) {
    return item->GetComponent<platform::SpriteRenderer>()->shownSprite(platform::Engine::Current().time.time);
  }
  static std::string ShownName(const platform::GameObject* item) {
    auto& sprite = Shown(item);
    return sprite ? sprite->name : "(none)";
  }
  static BlockSystem& Placed(const platform::GameObject* item) { return *item->GetComponent<BlockSystem>(); }
};

}  // namespace placement::testing
