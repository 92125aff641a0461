/*
 * Drives the select tool with pointer and keys, one frame at a time, through marking, copying,
 * cutting, pasting, moving, turning and deleting items on the planner grid. A typical test puts
 * items straight into the world, drags over them to mark a rectangle, gives a command, and then
 * reads the world, the marked rectangle and the notice label. The clipboard carries a selection as
 * text, so some tests write that text themselves to play another world or a foreign program. Undo
 * and redo are called directly and followed by a frame before the result is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "placement/planner_fixture.h"
#include "support/sleeping_window.h"
#include "placement/grid_change.h"
#include "placement/selection_grid.h"
#include "placement/selection_text.h"
#include "placement/handler.h"
#include "placement/layers.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/services/clipboard.h"
#include "platform/ui/text.h"
#include "tools/hotkeys.h"
#include "tools/select_tool.h"

namespace tools {
namespace {

using platform::KeyCode;
using storage::BlockData;
using storage::ItemType;

class SelectToolTest : public placement::testing::PlannerTest {
 protected:
  // The tool is wired by hand to the planner fixture's root, undo history and build system. The
  // frame before Toggle lets the new components start first; Toggle then switches the tool on, so
  // tests begin with it active.
  SelectToolTest() {
    auto* object = platform::GameObject::Create("Select Tool");
    tool = object->AddComponent<SelectTool>();
    tool->placement = root;
    tool->undoRedo = undo;
    tool->worldCustom = &custom;
    tool->customAdded = [this] { ++customAddedCalls; };
    label = platform::GameObject::Create("selectionNotice")->AddComponent<platform::Text>();
    tool->notice = label;
    // Through this link the build system knows to place nothing while the tool is on.
    build->select = tool;
    Step();
    tool->Toggle();
  }

  // Changes the grid without adding an undo step, so ActionUndo in the tests reaches the tool's
  // own steps and never takes these items away.
  void Put(std::vector<BlockData> items) {
    placement::GridChange change(root->transform());
    placement::PlaceOnGrid(change, items, custom.items());
  }
  static BlockData Item(const char* name, ItemType type, float x, float y) { return {name, name, type, 3, x, y, 0}; }
  // Press, move and release get a frame each, so the tool sees the button go down at from and the
  // pointer at to while it is held. A drag that starts inside the marked rectangle moves it; one
  // that starts elsewhere marks a new one, of a single cell when both points are equal.
  void Drag(platform::Vector2 from, platform::Vector2 to) {
    PointAt(from);
    Press(placement::testing::kPrimary);
    Step();
    PointAt(to);
    Step();
    Release(placement::testing::kPrimary);
    Step();
  }
  void Control(KeyCode key) { PressKeys({KeyCode::LeftControl, key}); }
  // The placed items as "name@x,y" in the order of the root's children.
  std::vector<std::string> World() {
    std::vector<std::string> out;
    // The casts cut fractions off, so a position between cells would not show in the text.
    for (const BlockData& item : placement::PlacedItems(root->transform()))
      out.push_back(item.name + "@" + std::to_string(int(item.x)) + "," + std::to_string(int(item.y)));
    // Sorted as text, so expected lists are written alphabetically and do not depend on the order
    // in which items were placed.
    std::sort(out.begin(), out.end());
    return out;
  }

  SelectTool* tool = nullptr;
  platform::Text* label = nullptr;
  storage::SerialList<storage::CustomData> custom;
  int customAddedCalls = 0;
};

TEST_F(SelectToolTest, DragMarksARectangleWithItsSizeAndPlacesNothing) {
  Drag({2, 1}, {-1, 2});
  ASSERT_TRUE(tool->marked());
  // The corners are put in order whichever way the drag went: left, bottom, right, top, with both
  // ends included. Columns -1 to 2 make 4 and rows 1 to 2 make 2, hence the label.
  EXPECT_EQ(*tool->marked(), (placement::CellRect{-1, 1, 2, 2}));
  EXPECT_EQ(label->text, "4 \u00d7 2");
  EXPECT_EQ(PlacedCount(), 0);
  EXPECT_NE(platform::GameObject::Find(kSelectionOutlineName), nullptr);
}

TEST_F(SelectToolTest, AMessageGoesAtItsTimeInAWindowThatSleeps) {
  Put({Item("Soil Block", ItemType::Blocks, 0, 0), Item("Wire", ItemType::Wires, 1, 0)});
  Drag({0, 0}, {1, 0});
  Control(KeyCode::C);
  ASSERT_EQ(label->text, "Copied 2 items");
  const double copiedAt = engine.time.time;
  // Frames run only when something is due, so the message has to ask for its own wake-up. The
  // limit of ten keeps a label that never changes from looping forever.
  for (int wakes = 0; wakes < 10 && label->text != "2 \u00d7 1"; ++wakes)
    if (!testsupport::SleepUntilWorkThenFrame(engine, kFrame)) break;
  EXPECT_EQ(label->text, "2 \u00d7 1") << "the selection's size once the message's time is over";
  EXPECT_NEAR(engine.time.time, copiedAt + SelectTool::kMessageSeconds, 2 * kFrame);
}

TEST_F(SelectToolTest, CopyAndPasteWithinTheWorldIsOneUndoStep) {
  Put({Item("Soil Block", ItemType::Blocks, 0, 0), Item("Wire", ItemType::Wires, 1, 0),
       Item("Stone", ItemType::Blocks, 10, 0)});
  Drag({0, 0}, {1, 0});
  Control(KeyCode::C);
  EXPECT_EQ(label->text, "Copied 2 items");
  // rfind with position 0 matches at the start alone, so this checks the header and the size line,
  // width before height.
  EXPECT_EQ(platform::Clipboard::GetText().rfind("QUORVEL SELECTION 1\nsize\t2\t1\n", 0), 0u);

  Control(KeyCode::V);
  ASSERT_TRUE(tool->pasting);
  PointAt({10, 0});
  Step();
  EXPECT_NE(platform::GameObject::Find(kPastePreviewName), nullptr);
  // The paste is centred on the pointer: its lower left cell lies (width - 1) / 2 cells to the
  // left, rounded down. For width 2 that is 0, so the block lands on 10 and the wire on 11.
  Click({10, 0});
  EXPECT_FALSE(tool->pasting);
  EXPECT_EQ(World(), (std::vector<std::string>{"Soil Block@0,0", "Soil Block@10,0", "Wire@1,0", "Wire@11,0"}))
      << "the pasted block took the stone's place";
  EXPECT_EQ(label->text, "Pasted 2 items");

  undo->ActionUndo();
  Step();
  EXPECT_EQ(World(), (std::vector<std::string>{"Soil Block@0,0", "Stone@10,0", "Wire@1,0"}));
}

TEST_F(SelectToolTest, CutAndDeleteRemoveTheRectangleAndUndoBringsItBack) {
  Put({Item("Soil Block", ItemType::Blocks, 0, 0), Item("Door", ItemType::Specials, 0, 1),
       Item("Stone", ItemType::Blocks, 5, 5)});
  Drag({0, 0}, {0, 1});
  Control(KeyCode::X);
  EXPECT_EQ(World(), (std::vector<std::string>{"Stone@5,5"}));
  EXPECT_TRUE(placement::SelectionFromText(platform::Clipboard::GetText()));
  undo->ActionUndo();
  Step();
  EXPECT_EQ(World(), (std::vector<std::string>{"Door@0,1", "Soil Block@0,0", "Stone@5,5"}));

  // No new drag is needed: the rectangle stays marked through the cut and its undo.
  PressKeys({KeyCode::Delete});
  EXPECT_EQ(World(), (std::vector<std::string>{"Stone@5,5"}));
  EXPECT_EQ(label->text, "Deleted 2 items");
}

TEST_F(SelectToolTest, DraggingTheSelectionMovesItAsOneStep) {
  Put({Item("Soil Block", ItemType::Blocks, 0, 0), Item("Wire", ItemType::Wires, 1, 0),
       Item("Barrel", ItemType::Props, 3, 3)});
  Drag({0, 0}, {1, 0});
  // Starts inside the marked rectangle, so everything moves by (3, 3): the block to (3, 3) and the
  // wire from (1, 0) to (4, 3).
  Drag({0, 0}, {3, 3});
  EXPECT_EQ(World(), (std::vector<std::string>{"Soil Block@3,3", "Wire@4,3"})) << "the block took the barrel's place";
  EXPECT_EQ(*tool->marked(), (placement::CellRect{3, 3, 4, 3}));
  undo->ActionUndo();
  Step();
  EXPECT_EQ(World(), (std::vector<std::string>{"Barrel@3,3", "Soil Block@0,0", "Wire@1,0"}));
}

TEST_F(SelectToolTest, UndoAndRedoOfAMoveTakeTheOutlineWithTheItems) {
  Put({Item("Soil Block", ItemType::Blocks, 0, 0), Item("Wire", ItemType::Wires, 1, 0)});
  Drag({0, 0}, {1, 0});
  Drag({0, 0}, {5, 2});
  Put({Item("Brick Block", ItemType::Blocks, 9, 9)});
  Drag({9, 9}, {9, 9});
  Drag({9, 9}, {10, 9});  // a later step of another selection
  ASSERT_EQ(*tool->marked(), (placement::CellRect{10, 9, 10, 9}));
  struct HistoryStep {
    bool undoes;  // else redoes
    placement::CellRect outline;
  };
  // After two moves of different selections: undo brings the second outline back to (9, 9), the
  // next undo the first one to (0, 0), redo moves it by (5, 2) again. The outline must come from
  // the step itself, since another selection was marked last.
  const HistoryStep steps[] = {{true, {9, 9, 9, 9}}, {true, {0, 0, 1, 0}}, {false, {5, 2, 6, 2}}, {true, {0, 0, 1, 0}}};
  for (const HistoryStep& s : steps) {
    if (s.undoes)
      undo->ActionUndo();
    else
      undo->ActionRedo();
    Step();
    ASSERT_TRUE(tool->marked());
    EXPECT_EQ(*tool->marked(), s.outline);
  }
  PressKeys({KeyCode::Delete});
  EXPECT_EQ(label->text, "Deleted 2 items") << "the outline marks the items where they are";
  EXPECT_EQ(World(), (std::vector<std::string>{"Brick Block@9,9"}));
}

TEST_F(SelectToolTest, AMoveOntoTheBaseRowsSaysSo) {
  auto* frame = platform::GameObject::Create("baseRow", &root->transform());
  frame->set_layer(placement::ProtectedLayer());
  // The layer is what makes the cell under this collider refuse items; the collider gives the area
  // it covers.
  frame->transform().set_position({0, -27, 0});
  frame->AddComponent<platform::BoxCollider2D>();
  Put({Item("Soil Block", ItemType::Blocks, 0, -25), Item("Wire", ItemType::Wires, 1, -25)});
  Drag({0, -25}, {1, -25});
  // Two rows down puts the block on the protected cell (0, -27), while the wire lands beside it on
  // (1, -27). The block is dropped from the world, not returned to its old cell.
  Drag({0, -25}, {0, -27});
  EXPECT_EQ(World(), (std::vector<std::string>{"Wire@1,-27"}));
  EXPECT_EQ(label->text, "Moved 1 item; 1 item left out on the base rows");
}

TEST_F(SelectToolTest, ASelectionDraggedPastTheEdgeStopsAtIt) {
  Put({Item("Soil Block", ItemType::Blocks, 30, 0), Item("Wire", ItemType::Wires, 34, 0)});
  Drag({30, 0}, {34, 0});
  // The last column is 40, so the shift is cut from 10 to 6 for the whole rectangle: 30 and 34
  // become 36 and 40. The items keep their distance and none is left out, unlike a paste over the
  // edge.
  Drag({30, 0}, {40, 0});  // ten cells right: the rectangle's right column would be at 44
  EXPECT_EQ(World(), (std::vector<std::string>{"Soil Block@36,0", "Wire@40,0"}));
  EXPECT_EQ(*tool->marked(), (placement::CellRect{36, 0, 40, 0}));
  EXPECT_EQ(label->text, "Moved 2 items");
}

TEST_F(SelectToolTest, FlipsBeforePlacingAndEscapeCancels) {
  Put({Item("Soil Block", ItemType::Blocks, 0, 0), Item("Wire", ItemType::Wires, 2, 1)});
  Drag({0, 0}, {2, 1});
  Control(KeyCode::C);
  Control(KeyCode::V);
  // While pasting, H mirrors the columns and plain V the rows. The block goes (0, 0), (2, 0), (2,
  // 1) and the wire (2, 1), (0, 1), (0, 0); adding (20, 10) gives the cells expected below.
  PressKeys({KeyCode::H});
  PressKeys({KeyCode::V});
  Click({21, 10});  // the 3 x 2 paste's lower left cell lands on (20, 10)
  EXPECT_EQ(World(), (std::vector<std::string>{"Soil Block@0,0", "Soil Block@22,11", "Wire@2,1", "Wire@20,10"}));

  Control(KeyCode::V);
  ASSERT_TRUE(tool->pasting);
  PressKeys({KeyCode::Escape});
  EXPECT_FALSE(tool->pasting);
  EXPECT_EQ(platform::GameObject::Find(kPastePreviewName), nullptr);
  Click({30, 10});
  EXPECT_EQ(World().size(), 4u);
}

TEST_F(SelectToolTest, TheRotateKeysTurnTheMarkedItemsInPlaceAsOneStep) {
  // The rotate keys reach the tool through this component, which the fixture does not create.
  platform::GameObject::Create("Hotkeys")->AddComponent<Hotkeys>();
  Step();
  // A 3 x 2 rectangle: the block low left, the wire low right, the barrel
  // top left; a stone just above it, in the turned rectangle's way.
  Put({Item("Soil Block", ItemType::Blocks, 0, 0), Item("Wire", ItemType::Wires, 2, 0),
       Item("Barrel", ItemType::Props, 0, 1), Item("Stone", ItemType::Blocks, 0, 2)});
  Drag({0, 0}, {2, 1});
  // A clockwise turn about a fixed lower left cell: (x, y) becomes (y, 2 - x) for width 3. The
  // block goes to (0, 2), the wire to (0, 0) and the barrel from (0, 1) to (1, 2).
  PressKeys({KeyCode::E});
  EXPECT_EQ(World(), (std::vector<std::string>{"Barrel@1,2", "Soil Block@0,2", "Wire@0,0"}))
      << "the block turned onto the stone's cell and took it";
  EXPECT_EQ(*tool->marked(), (placement::CellRect{0, 0, 1, 2}));
  EXPECT_EQ(label->text, "Turned 3 items");
  // Turning back is a new step, not an undo, so the stone stays gone until both turns are undone.
  PressKeys({KeyCode::Q});
  EXPECT_EQ(World(), (std::vector<std::string>{"Barrel@0,1", "Soil Block@0,0", "Wire@2,0"}));
  undo->ActionUndo();
  Step();
  undo->ActionUndo();
  Step();
  EXPECT_EQ(World(),
            (std::vector<std::string>{"Barrel@0,1", "Soil Block@0,0", "Stone@0,2", "Wire@2,0"}));
  EXPECT_EQ(*tool->marked(), (placement::CellRect{0, 0, 2, 1}));
}

TEST_F(SelectToolTest, TurnsThePasteBeforePlacingIt) {
  platform::GameObject::Create("Hotkeys")->AddComponent<Hotkeys>();
  Step();
  Put({Item("Soil Block", ItemType::Blocks, 0, 0), Item("Wire", ItemType::Wires, 2, 0)});
  Drag({0, 0}, {2, 0});
  Control(KeyCode::C);
  Control(KeyCode::V);
  // With a paste in hand the key turns the paste and leaves the marked originals alone. Cells (0,
  // 0) and (2, 0) become (0, 2) and (0, 0).
  PressKeys({KeyCode::E});
  EXPECT_EQ(tool->pasted().width, 1);
  EXPECT_EQ(tool->pasted().height, 3);
  Click({20, 11});  // the 1 x 3 paste's lower left cell lands on (20, 10)
  EXPECT_EQ(World(), (std::vector<std::string>{"Soil Block@0,0", "Soil Block@20,12", "Wire@2,0", "Wire@20,10"}));
}

TEST_F(SelectToolTest, TextThatIsNoSelectionPastesNothingAndSaysSo) {
  platform::Clipboard::SetText("shopping list: milk, eggs");
  Control(KeyCode::V);
  EXPECT_FALSE(tool->pasting);
  EXPECT_EQ(label->text, placement::kNotASelectionNotice);
  Click({0, 0});
  EXPECT_EQ(PlacedCount(), 0);
}

TEST_F(SelectToolTest, PastedNamesTheCatalogueDoesNotKnowAreLeftOutAndCounted) {
  auto* handler = platform::GameObject::Create("Handler")->AddComponent<placement::Handler>();
  Step();
  tool->catalogue = handler;
  // Three cases in a row: a name the catalogue lacks, a known name with the wrong category, and a
  // known name with the right one. The second must come out as Blocks.
  placement::Selection text{3, 1,
                            {{"No Such Thing", "Soil Block", ItemType::Blocks, 3, 0, 0},
                             {"Soil Block", "Soil Block", ItemType::Props, 40, 1, 0},
                             {"Barrel", "Barrel", ItemType::Props, 9, 2, 0}},
                            {}};
  platform::Clipboard::SetText(placement::SelectionToText(text));
  Control(KeyCode::V);
  ASSERT_TRUE(tool->pasting);
  Click({1, 0});  // the 3 x 1 paste's lower left cell lands on (0, 0)
  EXPECT_EQ(World(), (std::vector<std::string>{"Barrel@2,0", "Soil Block@1,0"}));
  for (const storage::BlockData& item : placement::PlacedItems(root->transform()))
    EXPECT_EQ(item.type, item.name == "Barrel" ? ItemType::Props : ItemType::Blocks)
        << item.name << " keeps the catalogue's category";
  EXPECT_EQ(label->text, "Pasted 2 items; 1 item left out: not in the catalogue");

  text.items = {{"No Such Thing", "Soil Block", ItemType::Blocks, 3, 0, 0},
                {"Nor This", "Barrel", ItemType::Props, 3, 1, 0}};
  platform::Clipboard::SetText(placement::SelectionToText(text));
  Control(KeyCode::V);
  EXPECT_FALSE(tool->pasting) << "nothing to follow the pointer";
  EXPECT_EQ(label->text, "Nothing pasted: 2 items not in the catalogue");
}

TEST_F(SelectToolTest, APasteFromAnotherWorldBringsItsCustomBlocksAndKeepsToTheEdge) {
  storage::CustomData block{"Custom1", 0, {1, 2, 3}, std::nullopt};
  placement::Selection other{2, 1,
                             {{"Custom1", "Custom1", ItemType::Blocks, 3, 0, 0},
                              {"Soil Block", "Soil Block", ItemType::Blocks, 3, 1, 0}},
                             {block}};
  // This world already has a Custom1 with another picture, so the pasted block must be renamed to
  // Custom2 instead of taking over the existing one.
  custom.Add({"Custom1", 0, {9, 9}, std::nullopt});
  platform::Clipboard::SetText(placement::SelectionToText(other));
  Control(KeyCode::V);
  Click({40, 0});  // the second column falls beyond the world's right edge
  EXPECT_EQ(World(), (std::vector<std::string>{"Custom2@40,0"}));
  ASSERT_EQ(custom.size(), 2u);
  EXPECT_EQ(custom[1].normal, block.normal);
  EXPECT_EQ(customAddedCalls, 1);
  EXPECT_EQ(label->text, "Pasted 1 item; 1 item left out beyond the world's edge");
}

TEST_F(SelectToolTest, RestsWhileBrushModeIsOn) {
  placement::BrushMode brushMode{true};
  tool->brush = &brushMode;
  Drag({0, 0}, {2, 2});
  EXPECT_FALSE(tool->marked());
  // The tool reads the flag through its pointer at each use, so changing it here is enough to wake
  // the tool.
  brushMode.brush = false;
  Drag({0, 0}, {2, 2});
  EXPECT_TRUE(tool->marked());
}

TEST_F(SelectToolTest, TurningTheToolOffLetsTheBuildSystemPlaceAgain) {
  Click({0, 0});
  EXPECT_EQ(PlacedCount(), 0);
  tool->Toggle();
  Click({0, 0});
  EXPECT_EQ(PlacedCount(), 1);
}

}  // namespace
}  // namespace tools
