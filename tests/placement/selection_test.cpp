/*
 * Checks copying a rectangle of cells out of a world, turning, flipping and moving it, writing it
 * to text and reading it back, and pasting it. Tests build small worlds in memory with the helpers
 * at the top, and no grid or engine is run. A paste has two stages: PlanPaste works out what is
 * placed, removed, added or left out, and ApplyPaste then carries that plan out on the world.
 * Tests that care about the counts and the notice look at the plan, while tests that care about
 * the outcome compare a sorted dump of the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "placement/selection.h"
#include "placement/items.h"
#include "placement/selection_text.h"

namespace placement::testing {
namespace {

using storage::BlockData;
using storage::CustomData;
using storage::ItemType;
using storage::WorldData;

// The sprite falls back to the name, so only tests about alternative pictures need to give one.
// Each item gets the same 3 after its type, which is the value the copied items are expected to
// carry.
BlockData Item(std::string name, ItemType type, float x, float y, std::string sprite = "") {
  if (sprite.empty()) sprite = name;
  return {std::move(name), std::move(sprite), type, 3, x, y, 0};
}

// The byte is what makes two blocks' pictures equal or different, so Custom("Custom1", 7) and
// Custom("Custom2", 7) share a picture under two names. The alternative picture ends in an extra 1
// and so differs from the main one.
CustomData Custom(std::string name, std::uint8_t byte, bool withAlt = true) {
  CustomData block{std::move(name), 1, {0x89, 'P', 'N', 'G', byte}, std::nullopt};
  if (withAlt) block.alt = std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', byte, 1};
  return block;
}

// Takes the lists by value and moves their elements into the world; the order given is the order
// in the world, which tests that index into a selection or into world.custom rely on.
WorldData WorldOf(std::vector<BlockData> items, std::vector<CustomData> custom = {}) {
  WorldData world;
  for (auto& item : items) world.list.Add(std::move(item));
  for (auto& block : custom) world.custom.Add(std::move(block));
  return world;
}

// The world's items as "name@x,y", sorted, for comparisons that do not
// depend on the list's order.
std::vector<std::string> Dump(const WorldData& world) {
  // Sprite and category go into the text as well, so an item pasted with the right name but the
  // wrong picture or category still fails the comparison.
  std::vector<std::string> out;
  for (const BlockData& item : world.list)
    out.push_back(item.name + "/" + item.sprite + "/" + storage::ItemTypeName(item.type) + "@" +
                  std::to_string(CellOf(item.x)) + "," + std::to_string(CellOf(item.y)));
  std::sort(out.begin(), out.end());
  return out;
}

// Plans against the world as it stands and applies the plan at once, since a plan made earlier
// would not know of later changes. The 50 is the number of custom block slots, and an empty
// blocked function means that no cell is taken.
void Paste(WorldData& world, const Selection& selection, PasteAt at, const CellTaken& blocked = {}) {
  ApplyPaste(world, PlanPaste(world.list.items(), world.custom.items(), selection, at, 50, blocked));
}

// Both corners belong to the rectangle: -6 to 5 is 12 columns and -2 to 2 is 5 rows, so a width
// worked out as a plain difference would be one short.
TEST(CellRectTest, SpansEitherCornerOrderAndLabelsItsSize) {
  const CellRect rect = CellRect::Spanning(5, -2, -6, 2);
  EXPECT_EQ(rect, (CellRect{-6, -2, 5, 2}));
  EXPECT_EQ(SizeLabel(rect.Width(), rect.Height()), "12 \u00d7 5");
}

TEST(SelectionTest, CopiesEveryCategoryInsideTheRectangleOnly) {
  WorldData world = WorldOf({Item("Soil Block", ItemType::Blocks, 1, 1), Item("Cave Background", ItemType::Backgrounds, 1, 1),
                             Item("Lamp", ItemType::Props, 2, 1), Item("Door", ItemType::Specials, 2, 2),
                             Item("Wire", ItemType::Wires, 1, 2), Item("Soil Block", ItemType::Blocks, 3, 1)});
  // The rectangle covers columns and rows 1 to 2, which leaves out the second Soil Block at 3,1.
  // Items keep the order of the world's list and get places counted from the lower left cell, so
  // the Door at 2,2 is fourth and lands at 1,1.
  const Selection selection = CopySelection(world.list.items(), {}, CellRect::Spanning(1, 1, 2, 2));
  EXPECT_EQ(selection.width, 2);
  EXPECT_EQ(selection.height, 2);
  ASSERT_EQ(selection.items.size(), 5u);
  EXPECT_EQ(selection.items[0], (SelectedItem{"Soil Block", "Soil Block", ItemType::Blocks, 3, 0, 0}));
  EXPECT_EQ(selection.items[3], (SelectedItem{"Door", "Door", ItemType::Specials, 3, 1, 1}));
  EXPECT_EQ(ItemsInside(world.list.items(), CellRect::Spanning(1, 1, 2, 2)).size(), 5u);
}

TEST(SelectionTest, PasteWithinAWorldAddsACopyAtTheNewPlace) {
  WorldData world = WorldOf({Item("Soil Block", ItemType::Blocks, 0, 0), Item("Wire", ItemType::Wires, 1, 0)});
  const Selection selection = CopySelection(world.list.items(), {}, CellRect::Spanning(0, 0, 1, 0));
  // The paste position is where the selection's lower left cell goes: the wire at offset 1,0 ends
  // at 11,5. The originals must still be there afterwards.
  Paste(world, selection, {10, 5});
  EXPECT_EQ(Dump(world), (std::vector<std::string>{"Soil Block/Soil Block/Blocks@0,0", "Soil Block/Soil Block/Blocks@10,5",
                                                   "Wire/Wire/Wires@1,0", "Wire/Wire/Wires@11,5"}));
}

// The expected dx and dy are for an item that starts at 0,0 in a 3 by 2 selection. A flip maps dx
// to width - 1 - dx, so 0 becomes 2 and not 3, and likewise dy 0 becomes 1.
struct FlipCase {
  bool horizontal;
  bool vertical;
  int dx, dy;
};

class SelectionFlipTest : public ::testing::TestWithParam<FlipCase> {};

TEST_P(SelectionFlipTest, MirrorsPlacesInsideTheRectangle) {
  Selection selection{3, 2, {{"Soil Block", "Soil Block", ItemType::Blocks, 3, 0, 0}}, {}};
  if (GetParam().horizontal) FlipHorizontally(selection);
  if (GetParam().vertical) FlipVertically(selection);
  EXPECT_EQ(selection.items[0].dx, GetParam().dx);
  EXPECT_EQ(selection.items[0].dy, GetParam().dy);
  EXPECT_EQ(selection.width, 3);
  EXPECT_EQ(selection.height, 2);
}

INSTANTIATE_TEST_SUITE_P(Flips, SelectionFlipTest,
                         ::testing::Values(FlipCase{false, false, 0, 0}, FlipCase{true, false, 2, 0},
                                           FlipCase{false, true, 0, 1}, FlipCase{true, true, 2, 1}));

TEST(SelectionTest, FlippedTwiceIsTheSameSelection) {
  Selection selection{4, 3, {{"A", "A", ItemType::Blocks, 3, 1, 2}, {"B", "B", ItemType::Props, 4, 3, 0}}, {}};
  const Selection original = selection;
  FlipHorizontally(selection);
  // Without this check a flip that did nothing would pass the test. With width 4, A goes from dx 1
  // to 2 and back to 1.
  EXPECT_NE(selection, original);
  FlipHorizontally(selection);
  FlipVertically(selection);
  FlipVertically(selection);
  EXPECT_EQ(selection, original);
}

// A 3 x 2 selection with an item in each corner but the top right one.
TEST(SelectionTest, ATurnMovesEachCornerToTheNextOneAndSwapsWidthAndHeight) {
  const Selection original{3, 2,
                           {{"LowLeft", "a", ItemType::Blocks, 3, 0, 0}, {"LowRight", "b", ItemType::Props, 4, 2, 0},
                            {"TopLeft", "c", ItemType::Wires, 5, 0, 1}},
                           {}};
  // Lists places in item order, so the expected lists below also prove that a turn leaves the
  // order of the items alone.
  auto places = [](const Selection& s) {
    std::vector<std::pair<int, int>> out;
    for (const SelectedItem& item : s.items) out.emplace_back(item.dx, item.dy);
    return out;
  };
  Selection clockwise = original;
  // A clockwise turn takes dx, dy to dy, width - 1 - dx, using the width from before the turn.
  // LowRight at 2,0 in a width of 3 therefore goes to 0,0, and TopLeft at 0,1 goes to 1,2.
  RotateClockwise(clockwise);
  EXPECT_EQ(clockwise.width, 2);
  EXPECT_EQ(clockwise.height, 3);
  // Clockwise: the lower left goes to the top left, the lower right to the
  // lower left, the top left to the top right.
  EXPECT_EQ(places(clockwise), (std::vector<std::pair<int, int>>{{0, 2}, {0, 0}, {1, 2}}));
  EXPECT_EQ(clockwise.items[1].name, "LowRight");
  EXPECT_EQ(clockwise.items[1].type, ItemType::Props);
  Selection counter = original;
  // The other way round, dx, dy goes to height - 1 - dy, dx: LowLeft at 0,0 in a height of 2 goes
  // to 1,0. One clockwise turn must then undo it exactly, size included.
  RotateCounterclockwise(counter);
  EXPECT_EQ(places(counter), (std::vector<std::pair<int, int>>{{1, 0}, {1, 2}, {0, 0}}));
  RotateClockwise(counter);
  EXPECT_EQ(counter, original);
  Selection four = original;
  for (int i = 0; i < 4; ++i) RotateClockwise(four);
  EXPECT_EQ(four, original);
}

TEST(SelectionTest, ATurnedRectangleKeepsItsLowerLeftCellInsideTheGrid) {
  struct Case {
    CellRect rect, turned;
  };
  // The grid runs from -39 to 40 across and -29 to 30 up. The second rectangle is 1 by 4 and would
  // turn to columns 38 to 41, so it slides left to 37 to 40. The third is 10 by 4 and would reach
  // row 36, so it slides down to rows 21 to 30.
  const Case cases[] = {
      {{0, 0, 4, 1}, {0, 0, 1, 4}},          // 5 x 2 turns to 2 x 5 on the same corner
      {{38, 0, 38, 3}, {37, 0, 40, 0}},      // would reach past the right edge
      {{-39, 27, -30, 30}, {-39, 21, -36, 30}},  // past the top
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TurnedInsideGrid(c.rect), c.turned);
    // Only the width is compared after two turns, because a rectangle that had to slide to stay
    // inside need not come back to its old corner.
    EXPECT_EQ(TurnedInsideGrid(TurnedInsideGrid(c.rect)).Width(), c.rect.Width());
  }
}

TEST(SelectionTest, ItemsBeyondTheWorldsEdgeOrOnTheFrameAreLeftOut) {
  Selection selection{3, 1,
                      {{"A", "A", ItemType::Blocks, 3, 0, 0}, {"B", "B", ItemType::Blocks, 3, 1, 0},
                       {"C", "C", ItemType::Blocks, 3, 2, 0}},
                      {}};
  WorldData world;
  // The three items would land on columns 39, 40 and 41. Column 40 is the last one inside the
  // grid, so only the third is left out.
  const PastePlan plan = PlanPaste(world.list.items(), {}, selection, {39, 30}, 50);
  ASSERT_EQ(plan.placed.size(), 2u);
  EXPECT_EQ(plan.placed[1].x, 40);
  EXPECT_EQ(plan.beyondEdge, 1);
  EXPECT_EQ(plan.onBaseRows, 0);
  EXPECT_EQ(PasteNotice(plan), "Pasted 2 items; 1 item left out beyond the world's edge");

  // The blocked function is asked about world cells, not offsets; here the two happen to agree
  // across because the paste starts at column 0.
  const PastePlan onFrame = PlanPaste(world.list.items(), {}, selection, {0, -29}, 50, [](int x, int) { return x == 1; });
  EXPECT_EQ(onFrame.placed.size(), 2u);
  EXPECT_EQ(onFrame.onBaseRows, 1);
  EXPECT_EQ(onFrame.beyondEdge, 0);
  EXPECT_EQ(PasteNotice(onFrame, "Moved"), "Moved 2 items; 1 item left out on the base rows");

  // All three cells are on blocked rows, but the one at column 41 is counted under the edge alone.
  // The edge is judged first, so an item left out is counted once and the numbers in the notice
  // add up.
  const PastePlan both = PlanPaste(world.list.items(), {}, selection, {39, -29}, 50, [](int, int y) { return y < -26; });
  EXPECT_EQ(PasteNotice(both), "Pasted 0 items; 2 items left out on the base rows; 1 item left out beyond the world's edge");
}

TEST(SelectionTest, OnlyNamesTheCatalogueKnowsArePastedInTheCatalogueCategory) {
  const Items soil{"Soil Block", nullptr, ItemType::Blocks, 3};
  const Items lamp{"Lamp", nullptr, ItemType::Specials, 7};
  const Items propLamp{"Lamp", nullptr, ItemType::Props, 5};
  // A lookup is given the pasted category too, because one name can stand in several: Lamp gives
  // the prop when a prop was pasted and the special for any other category.
  const CatalogueEntry catalogue = [&](std::string_view name, ItemType pasted) -> const Items* {
    if (name == "Soil Block") return &soil;
    if (name == "Lamp") return pasted == ItemType::Props ? &propLamp : &lamp;
    return nullptr;
  };
  // The first item has a known sprite but an unknown name and is dropped, so the name decides. The
  // second arrives as a wire with 99 and leaves as a block with 3, since category and the number
  // after it come from the catalogue. Custom1 is kept as it is although the lookup returns null
  // for it.
  Selection selection{5, 1,
                      {{"No Such Thing", "Soil Block", ItemType::Blocks, 3, 0, 0},
                       {"Soil Block", "Soil Block", ItemType::Wires, 99, 1, 0},
                       {"Lamp", "Lamp", ItemType::Props, 1, 2, 0},
                       {"Lamp", "Lamp", ItemType::Blocks, 1, 3, 0},
                       {"Custom1", "Custom1", ItemType::Blocks, 3, 4, 0}},
                      {}};
  KeepCatalogueItems(selection, catalogue);
  const std::vector<SelectedItem> expected{{"Soil Block", "Soil Block", ItemType::Blocks, 3, 1, 0},
                                           {"Lamp", "Lamp", ItemType::Props, 5, 2, 0},
                                           {"Lamp", "Lamp", ItemType::Specials, 7, 3, 0},
                                           {"Custom1", "Custom1", ItemType::Blocks, 3, 4, 0}};
  EXPECT_EQ(selection.items, expected);
  EXPECT_EQ(selection.unknownLeftOut, 1);
  // The count of unknown names is stored in the selection and carried over into the plan, which is
  // how the notice can mention items that PlanPaste never saw.
  const PastePlan plan = PlanPaste({}, {}, selection, {0, 0}, 50);
  EXPECT_EQ(PasteNotice(plan), "Pasted 4 items; 1 item left out: not in the catalogue");
}

struct MoveCase {
  const char* what;
  CellRect rect;
  int dx, dy;
  CellRect expected;
};

TEST(SelectionTest, AMovedRectangleStopsAtTheWorldsEdge) {
  // A move that goes too far is shortened and the size is kept: columns 30 to 34 moved by 20 would
  // be 50 to 54, and stop at 36 to 40. Each axis is limited by itself, and a rectangle as large as
  // the grid cannot move at all.
  const MoveCase cases[] = {
      {"inside", {0, 0, 4, 2}, 3, -1, {3, -1, 7, 1}},
      {"past the right edge", {30, 0, 34, 2}, 20, 0, {36, 0, 40, 2}},
      {"past the left edge", {-30, 0, -26, 2}, -20, 0, {-39, 0, -35, 2}},
      {"past the top", {0, 20, 1, 25}, 0, 10, {0, 25, 1, 30}},
      {"past the bottom and the right", {0, 0, 1, 1}, 50, -50, {39, -29, 40, -28}},
      {"the whole grid", {-39, -29, 40, 30}, 1, 1, {-39, -29, 40, 30}},
  };
  for (const MoveCase& c : cases) EXPECT_EQ(MovedInsideGrid(c.rect, c.dx, c.dy), c.expected) << c.what;
}

struct RuleCase {
  ItemType there;
  ItemType pasted;
  bool removes;
};

class SelectionRuleTest : public ::testing::TestWithParam<RuleCase> {};

// One old and one new item share the cell 4,4, so the world ends with one item if the old one is
// replaced and with two if both stay.
TEST_P(SelectionRuleTest, APastedItemRemovesWhatPlacingItByHandWould) {
  WorldData world = WorldOf({Item("Old", GetParam().there, 4, 4)});
  Selection selection{1, 1, {{"New", "New", GetParam().pasted, 3, 0, 0}}, {}};
  const PastePlan plan = PlanPaste(world.list.items(), {}, selection, {4, 4}, 50);
  EXPECT_EQ(plan.removed.size(), GetParam().removes ? 1u : 0u);
  ApplyPaste(world, plan);
  EXPECT_EQ(world.list.size(), GetParam().removes ? 1u : 2u);
}

// Blocks and props push each other out, while a background, a wire or a special shares the cell
// with a block. Backgrounds and wires replace their own kind.
INSTANTIATE_TEST_SUITE_P(Rules, SelectionRuleTest,
                         ::testing::Values(RuleCase{ItemType::Blocks, ItemType::Blocks, true},
                                           RuleCase{ItemType::Props, ItemType::Blocks, true},
                                           RuleCase{ItemType::Blocks, ItemType::Props, true},
                                           RuleCase{ItemType::Blocks, ItemType::Backgrounds, false},
                                           RuleCase{ItemType::Backgrounds, ItemType::Backgrounds, true},
                                           RuleCase{ItemType::Blocks, ItemType::Wires, false},
                                           RuleCase{ItemType::Wires, ItemType::Wires, true},
                                           RuleCase{ItemType::Specials, ItemType::Blocks, false}));

TEST(SelectionTest, OfPastedItemsSharingACellTheLaterWins) {
  // Both items want the cell 0,0, and a prop replaces a block. The clash is settled inside the
  // plan, so A is never placed, and removed stays empty because that list is for items the world
  // already had.
  Selection selection{1, 1, {{"A", "A", ItemType::Blocks, 3, 0, 0}, {"B", "B", ItemType::Props, 3, 0, 0}}, {}};
  const PastePlan plan = PlanPaste({}, {}, selection, {0, 0}, 50);
  ASSERT_EQ(plan.placed.size(), 1u);
  EXPECT_EQ(plan.placed[0].name, "B");
  EXPECT_TRUE(plan.removed.empty());
}

TEST(SelectionTest, CustomBlocksTravelToAWorldThatLacksThem) {
  WorldData source = WorldOf({Item("Custom2", ItemType::Blocks, 0, 0), Item("Custom2", ItemType::Blocks, 1, 0, "Custom2alt"),
                              Item("Soil Block", ItemType::Blocks, 2, 0)},
                             {Custom("Custom1", 1), Custom("Custom2", 2)});
  const Selection selection = CopySelection(source.list.items(), source.custom.items(), CellRect::Spanning(0, 0, 2, 0));
  ASSERT_EQ(selection.custom.size(), 1u) << "only the custom blocks its items use";
  EXPECT_EQ(selection.custom[0], Custom("Custom2", 2));

  WorldData target = WorldOf({}, {Custom("Custom1", 9)});
  // Goes through the text form on purpose, so the pictures are shown to survive it. The target's
  // Custom1 has another picture and stays untouched, and Custom2 is free there, so the block keeps
  // its name.
  Paste(target, *SelectionFromText(SelectionToText(selection)), {0, 0});
  ASSERT_EQ(target.custom.size(), 2u);
  CustomData added = Custom("Custom2", 2);
  EXPECT_EQ(target.custom[1], added);
  EXPECT_EQ(Dump(target), (std::vector<std::string>{"Custom2/Custom2/Blocks@0,0", "Custom2/Custom2alt/Blocks@1,0",
                                                    "Soil Block/Soil Block/Blocks@2,0"}));
}

TEST(SelectionTest, ACustomBlockTheWorldHasUnderAnotherNameIsUsedNotAddedAgain) {
  Selection selection{2, 1,
                      {{"Custom1", "Custom1", ItemType::Blocks, 3, 0, 0}, {"Custom1", "Custom1alt", ItemType::Blocks, 3, 1, 0}},
                      {Custom("Custom1", 7)}};
  // Blocks are matched by their pictures and not by name. The target's Custom1 shares only the
  // name, while its Custom2 has the pasted picture 7, so the items are renamed to Custom2. The
  // sprite Custom1alt becomes Custom2alt, keeping its ending.
  WorldData target = WorldOf({}, {Custom("Custom1", 3), Custom("Custom2", 7)});
  Paste(target, selection, {0, 0});
  EXPECT_EQ(target.custom.size(), 2u);
  EXPECT_EQ(Dump(target), (std::vector<std::string>{"Custom2/Custom2/Blocks@0,0", "Custom2/Custom2alt/Blocks@1,0"}));
}

TEST(SelectionTest, CustomBlocksBeyondTheSlotsAreLeftOutAndCounted) {
  std::vector<CustomData> full;
  // Fills 49 of the 50 slots with the bytes 101 to 149, which never equal the 1 and 2 of the
  // pasted blocks, so no match by picture can hide the lack of room.
  for (int slot = 1; slot <= 49; ++slot) full.push_back(Custom("Custom" + std::to_string(slot), std::uint8_t(100 + slot)));
  Selection selection{3, 1,
                      {{"Custom1", "Custom1", ItemType::Blocks, 3, 0, 0}, {"Custom2", "Custom2", ItemType::Blocks, 3, 1, 0},
                       {"Custom2", "Custom2", ItemType::Blocks, 3, 2, 0}},
                      {Custom("Custom1", 1), Custom("Custom2", 2)}};
  const PastePlan plan = PlanPaste({}, full, selection, {0, 0}, 50);
  ASSERT_EQ(plan.addedCustom.size(), 1u);
  EXPECT_EQ(plan.addedCustom[0].name, "Custom50");
  ASSERT_EQ(plan.placed.size(), 1u);
  EXPECT_EQ(plan.placed[0].name, "Custom50");
  // Custom1 takes the last slot as Custom50, and nothing is left for Custom2. The count is of
  // items and not of blocks: one block without a slot leaves out two items.
  EXPECT_EQ(plan.withoutCustomSlot, 2);
}

TEST(SelectionTextTest, RoundTripsEveryField) {
  // Uses the edges of the format: the largest size with an item in its last cell, a name holding
  // the tab, backslash and line breaks that the text itself uses, a negative number, a category
  // without a name and a custom block without an alternative picture.
  Selection selection{80, 60,
                      {{"Soil Block", "Soil Block", ItemType::Blocks, 3, 0, 0},
                       {"Odd\tname\\with\nbreaks\r", "pic", ItemType::Wires, -2, 79, 59},
                       {"Future", "Future", static_cast<ItemType>(9), 5, 3, 4},
                       {"Custom1", "Custom1alt", ItemType::Props, 4, 1, 1}},
                      {Custom("Custom1", 1), Custom("Custom4", 4, false)}};
  const std::string text = SelectionToText(selection);
  // Searching backwards from position 0 can only match at the start, so this checks that the text
  // begins with the header and the size line.
  EXPECT_EQ(text.rfind("QUORVEL SELECTION 1\nsize\t80\t60\n", 0), 0u);
  std::optional<Selection> back = SelectionFromText(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, selection);
}

TEST(SelectionTextTest, ReadsWindowsLineEnds) {
  // The carriage return has to go before the fields are split, or the last one would be read as
  // "Lamp" with a stray character at its end.
  std::optional<Selection> read = SelectionFromText("QUORVEL SELECTION 1\r\nsize\t2\t1\r\nitem\t1\t0\tProps\t4\tLamp\tLamp\r\n");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->items, (std::vector<SelectedItem>{{"Lamp", "Lamp", ItemType::Props, 4, 1, 0}}));
}

class SelectionGarbageTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SelectionGarbageTest, IsNotASelection) { EXPECT_FALSE(SelectionFromText(GetParam())); }

// Any bad line rejects the whole text; nothing is read in part. Among the cases are a size of 0 or
// 81, an item at column 2 of a width of 2, an unknown category, a missing field, an unknown escape
// and an empty line between two good ones.
INSTANTIATE_TEST_SUITE_P(
    Garbage, SelectionGarbageTest,
    ::testing::Values("", "hello world", "QUORVEL SELECTION 1\n", "QUORVEL SELECTION 2\nsize\t1\t1\n",
                      "QUORVEL SELECTION 1\nsize\t0\t1\n", "QUORVEL SELECTION 1\nsize\t81\t1\n",
                      "QUORVEL SELECTION 1\nsize\t2\tx\n", "QUORVEL SELECTION 1\nsize\t2\t2\nitem\t2\t0\tBlocks\t3\tA\tA\n",
                      "QUORVEL SELECTION 1\nsize\t2\t2\nitem\t-1\t0\tBlocks\t3\tA\tA\n",
                      "QUORVEL SELECTION 1\nsize\t2\t2\nitem\t0\t0\tRocks\t3\tA\tA\n",
                      "QUORVEL SELECTION 1\nsize\t2\t2\nitem\t0\t0\tBlocks\t3\tA\n",
                      "QUORVEL SELECTION 1\nsize\t2\t2\nitem\t0\t0\tBlocks\t3\tA\\q\tA\n",
                      "QUORVEL SELECTION 1\nsize\t2\t2\ncustom\tCustom1\t0\t!!!\t-\n",
                      "QUORVEL SELECTION 1\nsize\t2\t2\ncustom\tSoil\t0\tAAAA\t-\n",
                      "QUORVEL SELECTION 1\nsize\t2\t2\nbogus\n", "QUORVEL SELECTION 1\nsize\t2\t2\n\nitem\t0\t0\tBlocks\t3\tA\tA\n"));

}  // namespace
}  // namespace placement::testing
