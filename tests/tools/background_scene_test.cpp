// The world background in the real planner scene: the orb buttons, the
// shown background, the index the world keeper stores and restores, and
// the scrolling layers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "placement/xml_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"
#include "support/planner_scene.h"
#include "tools/background_changer.h"
#include "tools/parallax_background.h"
#include "tools/world_backgrounds.h"

namespace tools {
namespace {

using platform::GameObject;

// Checks the background switch in the loaded planner scene, through clicks on the orbs as well as
// by direct calls. SetUp opens the scene and looks up the changer, whose backgrounds and orbs are
// matched by index; ExpectChosen then compares all of them with one expected index. The temporary
// home is declared before the engine, so it is in place before the engine is built and outlives
// it. A test that clicks an orb opens the orbs first, while direct calls of Change need no such
// step.
class BackgroundSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::OpenPlannerScene(engine, ui);
    changer = GameObject::Find("Background")->GetComponent<BackgroundChanger>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use changer
    // unchecked.
    ASSERT_NE(changer, nullptr);
    count = int(WorldBackgroundList().size());
  }

  bool Shown(int index) { return changer->backgrounds[std::size_t(index)]->activeSelf(); }
  bool OrbInteractable(int index) {
    platform::Button* orb = changer->buttons.at(std::size_t(index)).get();
    // Ties the order of the list to the scene: entry 3 must be the object orb3, or a click on orb3
    // would be judged by another button.
    EXPECT_EQ(orb->gameObject().name(), "orb" + std::to_string(index));
    return orb->interactable();
  }
  // Exactly `index` is shown and its orb alone is marked.
  void ExpectChosen(int index) {
    EXPECT_EQ(changer->current, index);
    // Looks at every background and not just the chosen one, so an old one left visible or an old
    // orb left disabled fails too.
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(Shown(i), i == index) << "background " << i;
      EXPECT_EQ(OrbInteractable(i), i != index) << "orb " << i;
    }
  }
  void OpenOrbs() {
    ui.Click("orbsBtn");
    // Runs 36 frames (0.6 * 60) before an orb is clicked, because CentreOf aims at where the
    // element stands at that moment.
    ui.Seconds(0.6);
  }

  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
  BackgroundChanger* changer = nullptr;
  int count = 0;
};

TEST_F(BackgroundSceneTest, SixOrMoreBackgroundsOfTwoOrThreeLayersTheFirstShown) {
  ASSERT_GE(count, 6);
  ASSERT_EQ(int(changer->backgrounds.size()), count);
  ASSERT_EQ(int(changer->buttons.size()), count) << "one orb per background";
  for (const WorldBackgroundArt& art : WorldBackgroundList()) {
    EXPECT_GE(art.layers.size(), 2u) << art.name;
    EXPECT_LE(art.layers.size(), 3u) << art.name;
    for (const BackgroundLayerArt& layer : art.layers)
      EXPECT_NE(platform::Resources::LoadSprite(std::string("Worlds/") + layer.picture), nullptr) << layer.picture;
  }
  ExpectChosen(0);
}

TEST_F(BackgroundSceneTest, AnotherOrbShowsItsBackgroundAndTheSameOrbChangesNothing) {
  OpenOrbs();
  ui.Click("orb3");
  ExpectChosen(3);
  // The direct call reaches Change although orb 3 no longer takes presses, so both ways of
  // choosing the same index again are tried.
  changer->Change(3);
  ExpectChosen(3);
  ui.Click("orb3");
  ExpectChosen(3);
  ui.Click("orb1");
  ExpectChosen(1);
}

TEST_F(BackgroundSceneTest, AnIndexOutsideTheListIsIgnored) {
  // The last background is count - 1, so count is the first index past the end.
  for (int index : {-1, count, count + 5}) {
    changer->Change(index);
    ExpectChosen(0);
  }
}

TEST_F(BackgroundSceneTest, TheWorldKeeperStoresAndRestoresTheIndexAndAStrayOneBecomesZero) {
  auto* keeper = GameObject::Find("Save Manager")->GetComponent<placement::XMLManager>();
  ASSERT_NE(keeper, nullptr);
  storage::WorldData stored;
  stored.bg = 4;
  keeper->LoadStored(stored);
  ExpectChosen(4);
  keeper->GetBlocks();
  EXPECT_EQ(keeper->worldList.bg, 4);

  changer->Change(0);
  changer->ChangeInteract(nullptr);
  stored.bg = count + 3;
  keeper->LoadStored(stored);
  ExpectChosen(0);
  keeper->GetBlocks();
  EXPECT_EQ(keeper->worldList.bg, 0) << "the next save stores background 0";
}

// Every layer keeps the view covered as the camera pans across the world
// and zooms: its picture and the copies beside it span the view sideways.
TEST_F(BackgroundSceneTest, TheLayersCoverTheViewWhereverTheCameraGoes) {
  platform::Camera* camera = platform::Camera::main();
  for (float size : {5.f, 15.f, 32.f}) {
    camera->orthographicSize = size;
    // Steps of 2.5 are exact in float, so the loop ends on x = 40 itself: 33 positions for each
    // size.
    for (float x = -40; x <= 40; x += 2.5f) {
      camera->transform().set_localPosition({x, 0, -10});
      // The layers get three frames to follow the moved camera before the view and their bounds
      // are read.
      ui.Frames(3);
      const platform::Rect view = camera->viewRect();
      for (auto& background : changer->backgrounds) {
        if (!background->activeSelf()) continue;
        for (int i = 0; i < background->transform().childCount(); ++i) {
          GameObject& layer = background->transform().GetChild(i)->gameObject();
          const platform::Rect middle = layer.GetComponent<platform::SpriteRenderer>()->bounds();
          // Counts one copy of the same width on either side: a middle picture from -10 to 10
          // covers -30 to 30.
          EXPECT_LE(middle.x - middle.width, view.x) << layer.name() << " at camera x " << x << ", size " << size;
          EXPECT_GE(middle.xMax() + middle.width, view.xMax()) << layer.name() << " at camera x " << x;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tools
