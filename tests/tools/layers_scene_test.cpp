// The layers panel in the planner scene: a hidden category leaves the
// camera's drawing, a locked one is changed by no tool (the brush, the
// fill, the select tool's delete and paste), and each world reads its own
// view from the preferences.
#include <gtest/gtest.h>

#include <string>

#include "export/to_png.h"
#include "placement/build_system.h"
#include "placement/category.h"
#include "placement/grid_change.h"
#include "placement/layers.h"
#include "placement/placed_item.h"
#include "placement/selection_grid.h"
#include "placement/xml_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/text.h"
#include "support/planner_scene.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"
#include "tools/brush.h"
#include "tools/fill_tool.h"
#include "tools/layers_panel.h"
#include "tools/select_tool.h"

namespace tools {
namespace {

using platform::GameObject;
using platform::KeyCode;
using platform::Vector2;
using storage::ItemType;

// Members are built in the order they are declared, so the temporary home exists before the engine
// and outlasts it, and the UI driver gets a finished engine. The raw pointers are looked up by
// name in the opened scene and are not owned here.
class LayersSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void Open() {
    testsupport::OpenPlannerScene(engine, ui);
    camera = platform::Camera::main();
    root = GameObject::Find(placement::kPlacementRootName);
    build = root->GetComponent<placement::BuildSystem>();
    layers = GameObject::Find("Layers")->GetComponent<LayersPanel>();
  }
  // Goes through PlaceOnGrid instead of a click, so a test can lay out items whatever is in the
  // hand or switched on. The depth comes from the type's category. The GridChange ends when the
  // function returns, before the test goes on.
  void Put(const char* name, ItemType type, int x, int y) {
    placement::GridChange change(root->transform());
    const std::vector<storage::BlockData> items{{name, name, type, placement::CategoryOf(type).ZIndex, float(x),
                                                 float(y), 0}};
    placement::PlaceOnGrid(change, items, {});
  }
  int Count(const std::string& name) {
    int count = 0;
    for (const storage::BlockData& item : placement::PlacedItems(root->transform())) count += item.name == name;
    return count;
  }
  // Whole-number coordinates are a cell's centre, so the click lands in its middle as long as the
  // camera shows that cell.
  void ClickCell(Vector2 cell) { ui.ClickAt(camera->WorldToScreenPoint({cell.x, cell.y, 0}).xy()); }

  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
  platform::Camera* camera = nullptr;
  GameObject* root = nullptr;
  placement::BuildSystem* build = nullptr;
  LayersPanel* layers = nullptr;
};

TEST_F(LayersSceneTest, AHiddenCategoryLeavesTheCamerasLayersAndComesBack) {
  const int shown = camera->cullingMask;
  const int props = platform::LayerMask::Bit(placement::CategoryLayer(ItemType::Props));
  // Without the props bit set at the start, clearing it would prove nothing.
  ASSERT_NE(shown & props, 0);
  layers->ToggleHidden(LayerGroup::Props);
  // The whole mask is compared, so a toggle that touched another category's bit would fail too.
  EXPECT_EQ(camera->cullingMask, shown & ~props);
  layers->ToggleHidden(LayerGroup::Props);
  EXPECT_EQ(camera->cullingMask, shown);
}

// Custom blocks stand on the Blocks layer, so only their rendering layer
// tells them apart: hiding them leaves every other block drawn.
TEST_F(LayersSceneTest, HiddenCustomBlocksLeaveTheOtherBlocksDrawn) {
  Put("Stone", ItemType::Blocks, 0, 0);
  Put("Custom1", ItemType::Blocks, 1, 0);
  // An item is drawn only if both masks let it through: the camera's culling mask must contain the
  // object's layer, and the renderer and the camera must share a rendering layer bit. A hidden
  // custom block passes the first test and fails the second. Items are found by name, so the test
  // places one of each.
  auto drawn = [this](const char* name) {
    const auto* renderer = GameObject::Find(name)->GetComponent<platform::SpriteRenderer>();
    return platform::LayerMask{camera->cullingMask}.Contains(renderer->gameObject().layer()) &&
           (renderer->renderingLayerMask & camera->renderingLayerMask) != 0;
  };
  const int shown = camera->cullingMask;
  ASSERT_TRUE(drawn("Stone"));
  ASSERT_TRUE(drawn("Custom1"));
  layers->ToggleHidden(LayerGroup::Custom);
  EXPECT_TRUE(drawn("Stone"));
  EXPECT_FALSE(drawn("Custom1"));
  // The culling mask has to stay as it was, since clearing the Blocks bit would hide Stone as
  // well.
  EXPECT_EQ(camera->cullingMask, shown);
  const auto* xml = GameObject::Find(placement::kSaveManagerName)->GetComponent<placement::XMLManager>();
  // The toggle writes the preference at once, under a key made from the world's name.
  EXPECT_EQ(platform::PlayerPrefs::GetString(LayerViewPref(xml->world)), "hidden=Custom");
  layers->ToggleHidden(LayerGroup::Custom);
  EXPECT_TRUE(drawn("Custom1"));
}

TEST_F(LayersSceneTest, ALockedCategoryIsChangedByNoTool) {
  Put("Stone", ItemType::Blocks, 0, 0);
  Put("Stone", ItemType::Blocks, 1, 0);
  layers->ToggleLocked(LayerGroup::Blocks);
  // The brush over both stones.
  ui.Click("brushBtn");
  ClickCell({0, 0});
  // The two clicks span both stones and also free cells such as (2, 0). No Soil Block may appear
  // even there, because the item to be placed belongs to the locked category itself.
  ClickCell({2, 1});
  ui.Click("shape2");
  ui.Click("acceptBtn");
  EXPECT_EQ(Count("Soil Block"), 0);
  EXPECT_EQ(Count("Stone"), 2);
  // The fill.
  auto* fill = GameObject::Find("Fill")->GetComponent<FillTool>();
  // Cell (5, 5) is empty, so the refusal comes from the category of the item in hand and not from
  // what stands in the cell.
  EXPECT_EQ(fill->FillAt({5, 5}), 0u);
  // The select tool: delete leaves the stones, a paste over them is refused.
  auto* select = GameObject::Find("Planner Menu")->GetComponent<SelectTool>();
  select->Toggle();
  select->Mark({0, 0, 1, 0});
  select->Delete();
  EXPECT_EQ(Count("Stone"), 2);
  // Wires aren't locked, so the copy works and the refusal can only come from the Stone at the
  // target, (1, 0). The wire count of 1 shows that nothing of the paste was placed.
  Put("Wire", ItemType::Wires, 8, 8);
  select->Mark({8, 8, 8, 8});
  select->Copy();
  select->Paste();
  select->PlaceAt({1, 0});
  EXPECT_EQ(select->notice->text, "Not pasted: Blocks are locked there");
  EXPECT_EQ(Count("Wire"), 1);
  // Leaves the select tool, so that the click below places an item again.
  select->Toggle();
  // Freed, the click places again.
  layers->ToggleLocked(LayerGroup::Blocks);
  // The same kind of click that a lock would refuse now works, which ties the refusals above to
  // the lock.
  ClickCell({6, 6});
  EXPECT_EQ(Count("Soil Block"), 1);
}

// The world picture leaves the hidden categories out only when asked to;
// the thumbnail always shows the whole world.
TEST_F(LayersSceneTest, APictureOfWhatIsShownLeavesTheHiddenOut) {
  // The two rows differ in group and in place, so hiding either one gives its own picture.
  for (int x = 10; x < 20; ++x) Put("Stone", ItemType::Blocks, x, 20);
  for (int x = 10; x < 20; ++x) Put("Custom1", ItemType::Blocks, x, 24);
  auto* exporter = GameObject::Find("Export Camera")->GetComponent<exporter::ToPNG>();
  exporter->captureWidth = exporter->captureWidthTemp = 320;
  exporter->captureHeight = exporter->captureHeightTemp = 240;
  auto picture = [exporter] { return exporter->RenderWorldPicture().pixels(); };
  auto thumbnail = [exporter] { return exporter->RenderThumbnail().pixels(); };
  // Both references are taken before anything is hidden. The comparisons are pixel for pixel, so
  // nothing else in the world may change between the shots.
  const auto whole = picture(), wholeThumbnail = thumbnail();
  layers->ToggleHidden(LayerGroup::Blocks);
  EXPECT_TRUE(picture() == whole);  // hidden in the planner, still in pictures
  layers->TogglePictureShownOnly();
  const auto noBlocks = picture();
  EXPECT_TRUE(noBlocks != whole);
  EXPECT_TRUE(thumbnail() == wholeThumbnail);
  // Swaps which group is hidden, to show that the picture follows the current view and not the one
  // at the time the option was switched on.
  layers->ToggleHidden(LayerGroup::Blocks);
  layers->ToggleHidden(LayerGroup::Custom);
  const auto noCustom = picture();
  EXPECT_TRUE(noCustom != whole);
  EXPECT_TRUE(noCustom != noBlocks);
  const auto* xml = GameObject::Find(placement::kSaveManagerName)->GetComponent<placement::XMLManager>();
  EXPECT_EQ(platform::PlayerPrefs::GetString(LayerViewPref(xml->world)), "hidden=Custom;picture=shown");
  // The panel has to be open for its button to be clicked. Custom is still hidden afterwards, so
  // the full picture comes from the option being off.
  layers->Toggle();
  ui.Click("pictureShownBtn");
  EXPECT_TRUE(picture() == whole);
}

TEST_F(LayersSceneTest, EachWorldReadsItsOwnViewFromThePreferences) {
  auto* xml = GameObject::Find(placement::kSaveManagerName)->GetComponent<placement::XMLManager>();
  layers->ToggleLocked(LayerGroup::Wires);
  EXPECT_EQ(platform::PlayerPrefs::GetString(LayerViewPref(xml->world)), "locked=Wires");
  // The other world's view is stored before the name changes, because the panel reads it in the
  // frame that follows the change. The lock on Wires must not carry over from the first world.
  platform::PlayerPrefs::SetString(LayerViewPref("OTHER"), "hidden=Backgrounds");
  xml->world = "OTHER";
  ui.Frames(1);
  EXPECT_TRUE(layers->view().Hidden(LayerGroup::Backgrounds));
  EXPECT_FALSE(layers->view().Locked(LayerGroup::Wires));
}

}  // namespace
}  // namespace tools
