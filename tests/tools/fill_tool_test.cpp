// The fill tool over the planner's grid: what a click fills, what it leaves
// to the placement rules, the one undo step, the overlay and the key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "placement/grid_change.h"
#include "placement/planner_fixture.h"
#include "placement/selection_grid.h"
#include "platform/render/sprite_renderer.h"
#include "tools/base_handler.h"
#include "tools/fill_tool.h"
#include "tools/hotkeys.h"

namespace tools {
namespace {

using platform::KeyCode;
using storage::BlockData;
using storage::ItemType;

class FillToolTest : public placement::testing::PlannerTest {
 protected:
  // The tool and the build handler refer to each other, and the tool also needs the undo object.
  // The links are set before Step() so that the first frame run here finds them in place.
  FillToolTest() {
    platform::GameObject::Create("Hotkeys")->AddComponent<Hotkeys>();
    tool = platform::GameObject::Create("Fill")->AddComponent<FillTool>();
    tool->bs = build;
    tool->ur = undo;
    build->fill = tool;
    Step();
  }

  // Places items straight on the grid, without a click. This adds no undo step, which lets the
  // tests count the steps that the fill alone records.
  void Put(std::vector<BlockData> items) {
    placement::GridChange change(root->transform());
    placement::PlaceOnGrid(change, items, {});
  }
  static BlockData Item(const char* name, ItemType type, int x, int y) {
    return {name, name, type, 3, float(x), float(y), 0};
  }
  // A closed ring of `name` blocks around the cells (x0, y0) to (x1, y1).
  void Ring(const char* name, int x0, int y0, int x1, int y1) {
    // The frame is one cell wide and includes its corners. Around (10, 10) to (12, 11) it spans 5
    // by 4 cells, and leaving out the 6 inner ones gives 14 blocks.
    std::vector<BlockData> ring;
    for (int x = x0 - 1; x <= x1 + 1; ++x)
      for (int y = y0 - 1; y <= y1 + 1; ++y)
        if (x < x0 || x > x1 || y < y0 || y > y1) ring.push_back(Item(name, ItemType::Blocks, x, y));
    Put(ring);
  }
  // Counts over the whole grid, so a block that landed outside the expected region also changes
  // the result.
  int CountOf(const std::string& name) {
    int count = 0;
    for (const BlockData& item : placement::PlacedItems(root->transform())) count += item.name == name;
    return count;
  }

  FillTool* tool = nullptr;
};

TEST_F(FillToolTest, AClickInsideARingFillsItsCellsAsOneUndoStep) {
  Ring("Stone", 10, 10, 12, 11);
  Hand("Soil Block", ItemType::Blocks);
  tool->Toggle();
  Click({11, 10});
  EXPECT_EQ(CountOf("Soil Block"), 6);
  EXPECT_EQ(NamesAt({12, 11}), std::vector<std::string>{"Soil Block"});
  // The ring's right side stands at x = 13, so x = 14 is the first column beyond it.
  EXPECT_TRUE(NamesAt({14, 10}).empty());  // outside the ring
  ASSERT_EQ(undo->UndoCount(), 0);         // one step: the first
  undo->ActionUndo();
  Step();
  EXPECT_EQ(CountOf("Soil Block"), 0);
  undo->ActionRedo();
  Step();
  EXPECT_EQ(CountOf("Soil Block"), 6);
}

TEST_F(FillToolTest, ARegionOfAnotherItemIsReplacedAndUndoBringsItBack) {
  // The first three stones touch side to side. The empty cell at (2, 0) separates the fourth, so
  // the region is 3 cells.
  Put({Item("Stone", ItemType::Blocks, 0, 0), Item("Stone", ItemType::Blocks, 1, 0),
       Item("Stone", ItemType::Blocks, 1, 1), Item("Stone", ItemType::Blocks, 3, 0)});
  Hand("Soil Block", ItemType::Blocks);
  tool->Toggle();
  Click({0, 0});
  EXPECT_EQ(CountOf("Soil Block"), 3);
  EXPECT_EQ(NamesAt({3, 0}), std::vector<std::string>{"Stone"});  // not connected
  EXPECT_EQ(NamesAt({1, 1}), std::vector<std::string>{"Soil Block"});
  undo->ActionUndo();
  Step();
  // Three stones come back and the fourth was never replaced, which makes 4.
  EXPECT_EQ(CountOf("Stone"), 4);
  EXPECT_EQ(CountOf("Soil Block"), 0);
}

TEST_F(FillToolTest, CellsAClickCouldNotPlaceOnAreLeftAsTheyAre) {
  Ring("Stone", 0, 0, 2, 0);
  // The ring encloses (0, 0) to (2, 0). Neither the prop nor the background is a block, so the
  // region runs through all three cells; the barrel only keeps its own cell from being filled, and
  // (2, 0) behind it still is. A background and a block can share a cell.
  Put({Item("Barrel", ItemType::Props, 1, 0), Item("Cave Wall", ItemType::Backgrounds, 2, 0)});
  Hand("Soil Block", ItemType::Blocks);
  tool->Toggle();
  Click({0, 0});
  EXPECT_EQ(NamesAt({1, 0}), std::vector<std::string>{"Barrel"});
  EXPECT_EQ(NamesAt({0, 0}), std::vector<std::string>{"Soil Block"});
  EXPECT_EQ(NamesAt({2, 0}), (std::vector<std::string>{"Cave Wall", "Soil Block"}));
}

TEST_F(FillToolTest, WhileItIsOnAClickPlacesNothingButTheFillAndOnTheBaseRowsNothingAtAll) {
  // A single enclosed cell makes the expected count 1, so a stray block from either click would
  // show.
  Ring("Stone", 5, 5, 5, 5);
  Hand("Soil Block", ItemType::Blocks);
  tool->Toggle();
  Click({5, 5});
  EXPECT_EQ(CountOf("Soil Block"), 1);
  // This is the row directly below the lowest one a fill may use.
  Click({0, float(kFirstRowAboveBase - 1)});
  EXPECT_EQ(CountOf("Soil Block"), 1);
  // The count is 0 after one recorded step, so the click on the base rows added none.
  EXPECT_EQ(undo->UndoCount(), 0);
}

TEST_F(FillToolTest, TheOverlayTintsTheRegionUnderThePointerAndFollowsTheWorld) {
  Ring("Stone", 20, 20, 21, 22);
  Hand("Soil Block", ItemType::Blocks);
  tool->Toggle();
  // The pointer rests here for the rest of the test, so the later change in the preview comes from
  // the world and not from a move.
  PointAt({21, 21});
  Step();
  ASSERT_EQ(tool->previewed().size(), 6u);
  // The lambda below dereferences the overlay without a check, so the test has to stop here if it
  // is missing.
  ASSERT_NE(platform::GameObject::Find(kFillPreviewName), nullptr);
  // Rows count up from the lowest row above the base, as the world's y does.
  auto tinted = [](int x, int y) {
    // Looked up again on each call, so a texture replaced after a change is read in its new state.
    // Column -39 is pixel 0, which puts x = 20 at pixel 59.
    const platform::GameObject* overlay = platform::GameObject::Find(kFillPreviewName);
    const platform::Bitmap& tint = overlay->GetComponent<platform::SpriteRenderer>()->sprite->texture->image();
    return tint.at(x + 39, y - kFirstRowAboveBase).a > 0;
  };
  EXPECT_TRUE(tinted(20, 20));
  EXPECT_TRUE(tinted(21, 22));
  EXPECT_FALSE(tinted(19, 20));  // the ring
  EXPECT_FALSE(tinted(0, 0));
  // Blocks one corner of the 2 by 3 region; the other 5 cells stay connected to the pointer's
  // cell.
  Put({Item("Stone", ItemType::Blocks, 20, 20)});
  Step();
  EXPECT_EQ(tool->previewed().size(), 5u);
  EXPECT_FALSE(tinted(20, 20));
  EXPECT_TRUE(tinted(20, 21));
  tool->Toggle();
  // The overlay's absence is checked after a frame has run with the tool off.
  Step();
  EXPECT_EQ(platform::GameObject::Find(kFillPreviewName), nullptr);
}

TEST_F(FillToolTest, TheFillKeyTurnsItOnAndEscapeTurnsItOffUsingTheKeyUp) {
  PressKeys({KeyCode::F});
  EXPECT_TRUE(tool->fill);
  // Set directly so that Escape is still down while the checks run; it is released only after
  // them.
  engine.input.SetKey(KeyCode::Escape, true);
  Step();
  EXPECT_FALSE(tool->fill);
  EXPECT_FALSE(engine.input.GetKeyDown(KeyCode::Escape));
  engine.input.SetKey(KeyCode::Escape, false);
  Step();
}

}  // namespace
}  // namespace tools
