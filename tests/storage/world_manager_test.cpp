/*
 * Follows the object that carries the chosen world's name from one scene to the next. Each load of
 * scene 0 builds a new WorldManager, while scenes 1 and 2 are empty. The tests set a name through
 * Find, switch scenes with Go, which also runs frames, and then check the name found or count the
 * carriers in the persistent scene.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "storage/world_manager.h"

namespace storage {
namespace {

void BuildMenu(platform::Scene&) {
  platform::GameObject::Create(WorldManager::kObjectName)->AddComponent<WorldManager>();
}

class CarrierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes.Register(0, "menu", BuildMenu);
    engine.scenes.Register(1, "planner", [](platform::Scene&) {});
    engine.scenes.Register(2, "set", [](platform::Scene&) {});
    engine.scenes.LoadSceneNow(0);
    engine.Frame(0.1);
  }
  void Go(int scene) {
    engine.scenes.LoadScene(scene);
    for (int i = 0; i < 3; ++i) engine.Frame(0.1);
  }
  int Carriers() {
    int n = 0;
    for (auto& root : engine.scenes.persistentScene().roots())
      if (root->GetComponent<WorldManager>()) ++n;
    return n;
  }
  platform::Engine engine;
};

TEST_F(CarrierTest, TakesTheChosenNameIntoThePlanner) {
  WorldManager::Find()->world = "CASTLE";
  Go(1);
  ASSERT_NE(WorldManager::Find(), nullptr);
  EXPECT_EQ(WorldManager::Find()->world, "CASTLE");
}

TEST_F(CarrierTest, RemovesItselfOnTheWayBackFromThePlanner) {
  WorldManager::Find()->world = "CASTLE";
  Go(1);
  Go(0);
  EXPECT_EQ(Carriers(), 1);
  EXPECT_EQ(WorldManager::Find()->world, "world1") << "the new menu's carrier takes over";
}

// Coming back from scene 2 does not remove the old carrier, so two exist when "TOWN" is set.
// Returning from scene 1 removes both, leaving the new menu's.
TEST_F(CarrierTest, TheNewestCarrierIsTheOneFoundAfterTheOutfitDesigner) {
  Go(2);
  Go(0);
  WorldManager::Find()->world = "TOWN";
  Go(1);
  EXPECT_EQ(WorldManager::Find()->world, "TOWN");
  Go(0);
  EXPECT_EQ(Carriers(), 1) << "both planner-run carriers leave";
}

}  // namespace
}  // namespace storage
