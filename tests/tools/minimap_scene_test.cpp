// The minimap in the planner scene: it shows a placed item in the frame of
// the click, moves the view to a press on it, and hides and shows by its
// key and button, keeping that for the next run.
#include <gtest/gtest.h>

#include "placement/build_system.h"
#include "placement/grid.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/planner_scene.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"
#include "tools/cam.h"
#include "tools/minimap.h"
#include "tools/minimap_picture.h"

namespace tools {
namespace {

using platform::GameObject;
using platform::KeyCode;
using platform::Vector2;

class MinimapSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::OpenPlannerScene(engine, ui);
    camera = platform::Camera::main();
    minimap = GameObject::Find("Minimap")->GetComponent<Minimap>();
  }
  // Reads through the image's sprite and texture at each call, so it sees the latest picture.
  // Subtracting the grid's lowest cell turns a cell into a pixel: cell (3, 4) is pixel (42, 33).
  platform::Rgba8 PixelOf(int x, int y) {
    const platform::Bitmap& image = minimap->picture->sprite->texture->image();
    return image.at(x - placement::kMinCellX, y - placement::kMinCellY);
  }
  // The second frame lets the release be seen, so another press of the same key counts as a new
  // one.
  void PressKey(KeyCode key) {
    engine.input.SetKey(key, true);
    ui.Frames(1);
    engine.input.SetKey(key, false);
    ui.Frames(1);
  }

  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
  platform::Camera* camera = nullptr;
  Minimap* minimap = nullptr;
};

TEST_F(MinimapSceneTest, APlacedItemShowsInTheFrameOfTheClickAndStillFramesDrawNothing) {
  ASSERT_TRUE(ui.Active("minimap"));
  const platform::Rgba8 sky = PixelOf(3, 4);
  ui.PointAt(camera->WorldToScreenPoint({3, 4, 0}).xy());
  engine.input.SetMouseButton(0, true);
  // The count is taken with the button already down but before any frame has seen it, so exactly
  // one redraw belongs to the click.
  const int before = minimap->redraws();
  ui.Frames(1);
  EXPECT_EQ(minimap->redraws(), before + 1);
  const platform::Rgba8 placed = PixelOf(3, 4);
  EXPECT_FALSE(placed.r == sky.r && placed.g == sky.g && placed.b == sky.b) << "the Soil Block shows at once";
  engine.input.SetMouseButton(0, false);
  // The released button and the resting pointer change nothing in the world, so these five frames
  // must not redraw.
  ui.Frames(5);
  EXPECT_EQ(minimap->redraws(), before + 1) << "frames without a change draw no picture";
}

TEST_F(MinimapSceneTest, APressOnItPutsTheViewsCentreThere) {
  // Close in first, so the view can move at all.
  auto* cam = camera->gameObject().GetComponent<Cam>();
  cam->ShowActualSize();
  ui.Frames(2);
  const platform::Rect area = minimap->picture->rectTransform()->ScreenRect();
  // The pixel of cell (30, 20): 69.5 and 49.5 pixels from the lower left.
  const Vector2 at{area.x + area.width * 69.5f / 80, area.y + area.height * 49.5f / 60};
  // The press is held for two frames, so the minimap sees it and the camera can move before the
  // position is read.
  ui.Press(at);
  ui.Frames(2);
  ui.Release();
  const platform::Vector3 centre = camera->transform().position();
  const Cam::Bounds& limits = cam->bounds();
  // The camera can't move past its bounds, so where these are tighter than cell (30, 20) the
  // centre stops at the bound. The tolerance is a little over half a cell.
  EXPECT_NEAR(centre.x, std::min(30.f, limits.right), 0.6f);
  EXPECT_NEAR(centre.y, std::min(20.f, limits.top), 0.6f);
  // With a right bound near 0 the check above would pass for a camera that never moved; this one
  // rules that out.
  EXPECT_GT(centre.x, 10);
}

TEST_F(MinimapSceneTest, ItsKeyAndButtonHideAndShowItAndTheChoiceIsKept) {
  PressKey(KeyCode::O);
  EXPECT_FALSE(ui.Active("minimap"));
  // The default passed here is 1, so a 0 shows that the choice was really stored.
  EXPECT_EQ(platform::PlayerPrefs::GetInt(kMinimapShownPref, 1), 0);
  ui.Click("minimapBtn");
  EXPECT_TRUE(ui.Active("minimap"));
  // Hidden once more, so the reopened scene has a choice to keep that differs from the default.
  ui.Click("minimapBtn");
  EXPECT_FALSE(ui.Active("minimap"));
  // The scene is built anew, and the fixture's minimap pointer still refers to the old one, so the
  // check goes by name through the UI driver.
  testsupport::OpenPlannerScene(engine, ui);
  EXPECT_FALSE(ui.Active("minimap"));
}

TEST_F(MinimapSceneTest, ItMakesWayForTheLayersPanelWhileThatIsOpen) {
  ui.Click("layersBtn");
  EXPECT_FALSE(ui.Active("minimap"));
  // The player's choice and the panel's cover are kept apart: shown() stays true, which is how the
  // minimap knows to come back.
  EXPECT_TRUE(minimap->shown());
  ui.Click("layersBtn");
  EXPECT_TRUE(ui.Active("minimap"));
}

}  // namespace
}  // namespace tools
