// Shift+click: the line from the last placed cell, placed through the
// click's rules as one undo step, and its preview while Shift is held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "placement/grid.h"
#include "placement/grid_change.h"
#include "placement/planner_fixture.h"
#include "placement/selection_grid.h"
#include "tools/line_preview.h"

namespace tools {
namespace {

using platform::KeyCode;
using platform::Vector2;
using storage::ItemType;

class LineToolTest : public placement::testing::PlannerTest {
 protected:
  // The preview gets its build system before the first frame runs, and a Soil Block is put in the
  // hand so that clicks have something to place.
  LineToolTest() {
    preview = platform::GameObject::Create("Line")->AddComponent<LinePreview>();
    preview->bs = build;
    Hand("Soil Block", ItemType::Blocks);
    Step();
  }
  // Shift is down and the pointer on the cell for a full frame before the click, and Shift goes up
  // only after it. The last step lets the tools see the key released, so the next plain click
  // starts no line.
  void ShiftClick(Vector2 cell, KeyCode shift = KeyCode::LeftShift) {
    engine.input.SetKey(shift, true);
    PointAt(cell);
    Step();
    Click(cell);
    engine.input.SetKey(shift, false);
    Step();
  }
  int Soil() {
    int count = 0;
    for (const storage::BlockData& item : placement::PlacedItems(root->transform())) count += item.name == "Soil Block";
    return count;
  }

  LinePreview* preview = nullptr;
};

TEST_F(LineToolTest, ShiftClickPlacesTheGridLineFromTheLastPlacedCellAsOneStep) {
  struct Case {
    Vector2 to;
    KeyCode shift;
  };
  // The cases cover a straight line, a slanted one and one towards negative cells, with either
  // Shift key.
  for (const Case& c : {Case{{6, 0}, KeyCode::LeftShift}, Case{{6, 3}, KeyCode::RightShift},
                        Case{{-2, -5}, KeyCode::LeftShift}}) {
    SCOPED_TRACE(std::to_string(int(c.to.x)) + "," + std::to_string(int(c.to.y)));
    Click({0, 0});
    const int before = undo->UndoCount();
    ShiftClick(c.to, c.shift);
    const std::vector<Vector2> line = placement::GridLine({0, 0}, c.to);
    for (Vector2 cell : line) EXPECT_EQ(NamesAt(cell), std::vector<std::string>{"Soil Block"});
    // The line includes its starting cell, which the first click has filled already. For (6, 0)
    // that makes seven cells and seven blocks, so the start isn't placed twice.
    EXPECT_EQ(Soil(), int(line.size()));
    EXPECT_EQ(undo->UndoCount(), before + 1);
    undo->ActionUndo();
    Step();
    EXPECT_EQ(Soil(), 1);  // the first click stays
    undo->ActionUndo();
    Step();
    // The next case counts from an empty grid, so the test stops here if anything is left.
    ASSERT_EQ(Soil(), 0);
  }
}

TEST_F(LineToolTest, WithoutAnEarlierPlacementShiftClickPlacesOneItem) {
  ShiftClick({3, 3});
  EXPECT_EQ(Soil(), 1);
  EXPECT_EQ(NamesAt({3, 3}), std::vector<std::string>{"Soil Block"});
}

TEST_F(LineToolTest, TheLineObeysTheClickRulesAndGoesOnFromItsEnd) {
  {
    // The inner braces end this change before the clicks begin.
    placement::GridChange change(root->transform());
    const std::vector<storage::BlockData> barrel{{"Barrel", "Barrel", ItemType::Props, 3, 2, 0, 0}};
    placement::PlaceOnGrid(change, barrel, {});
  }
  Click({0, 0});
  ShiftClick({4, 0});
  EXPECT_EQ(NamesAt({2, 0}), std::vector<std::string>{"Barrel"});
  // The line has five cells, 0 to 4, and the barrel keeps its own, which leaves four blocks.
  EXPECT_EQ(Soil(), 4);
  // This line starts at (4, 0), the end of the last one, and adds (4, 1) and (4, 2): four blocks
  // become six.
  ShiftClick({4, 2});
  EXPECT_EQ(NamesAt({4, 1}), std::vector<std::string>{"Soil Block"});
  EXPECT_EQ(Soil(), 6);
}

TEST_F(LineToolTest, ThePreviewShowsTheLineWhileShiftIsHeldOnly) {
  Click({0, 0});
  PointAt({5, 0});
  Step();
  EXPECT_EQ(preview->shownCount(), 0);
  engine.input.SetKey(KeyCode::LeftShift, true);
  Step();
  // The starting cell isn't counted: from (0, 0) to (5, 0) the preview shows cells 1 to 5.
  EXPECT_EQ(preview->shownCount(), 5);
  ASSERT_NE(platform::GameObject::Find(kLinePreviewName), nullptr);
  PointAt({2, 0});
  Step();
  EXPECT_EQ(preview->shownCount(), 2);
  engine.input.SetKey(KeyCode::LeftShift, false);
  Step();
  EXPECT_EQ(preview->shownCount(), 0);
  // The count falls to zero in the frame of the release; the preview's object is looked for only
  // one frame later.
  Step();
  EXPECT_EQ(platform::GameObject::Find(kLinePreviewName), nullptr);
  EXPECT_EQ(Soil(), 1);
}

}  // namespace
}  // namespace tools
