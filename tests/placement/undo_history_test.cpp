/*
 * Checks the undo history, which groups changes into steps on an undo stack and a redo stack.
 * Single placements fill the newest step until it holds ten, a brush stroke opens a step of its
 * own that later singles may join, and AddStep makes one that stays closed. ActionUndo and
 * ActionRedo replay a step through an ItemRestorer, here a log of calls, while Undo and Redo just
 * move it between the stacks. UndoCount and RedoCount are one less than the number of steps, so -1
 * means empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "placement/items.h"
#include "placement/undo_history.h"

namespace placement {
namespace {

using platform::Vector3;

// Records what the history asks of the grid, in order.
struct GridLog : ItemRestorer {
  std::vector<std::string> calls;
  void AddBackItem(const std::shared_ptr<Items>& item, Vector3 p) override { calls.push_back("add " + Describe(*item, p)); }
  void RemoveBackItem(const std::shared_ptr<Items>& item, Vector3 p) override {
    calls.push_back("remove " + Describe(*item, p));
  }
  static std::string Describe(const Items& item, Vector3 p) {
    return item.name + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
  }
};

std::shared_ptr<Items> Block(const std::string& name = "Soil Block") {
  return std::make_shared<Items>(Items{name, nullptr, storage::ItemType::Blocks, 3});
}

Action Placed(int x, const std::string& name = "Soil Block") { return Action::Placement(Block(name), {float(x), 0, 0}); }

// Adds each placement by a call of its own with the brush flag off, so the history decides which
// step it joins. The x values tell the placements apart later.
void PlaceSingles(UndoHistory& history, int first, int count) {
  for (int x = first; x < first + count; ++x) {
    Action a = Placed(x);
    history.AddData({&a, 1}, false);
  }
}

// Hands over the whole stroke in one call with the brush flag on, which makes it open a new step.
void Brush(UndoHistory& history, int first, int count) {
  std::vector<Action> stroke;
  for (int x = first; x < first + count; ++x) stroke.push_back(Placed(x));
  history.AddData(stroke, true);
}

std::vector<int> PlacedXs(const ActionTracker& step) {
  std::vector<int> xs;
  for (const Action& a : step.Actions()) xs.push_back(int(a.Location().x));
  return xs;
}

TEST(ActionTracker, IsFullFromTenActions) {
  ActionTracker step;
  for (int i = 0; i < 9; ++i) step.Add(Placed(i));
  EXPECT_FALSE(step.IsFull());
  step.Add(Placed(9));
  EXPECT_TRUE(step.IsFull());
  EXPECT_EQ(step.Count(), 10);
  step.Clear();
  EXPECT_EQ(step.Count(), 0);
}

TEST(Action, HasExactlyOneOfAddAndRemove) {
  Action placed = Placed(1);
  Action removed = Action::Removal(Block(), {2, 3, 0});
  EXPECT_TRUE(placed.Add());
  EXPECT_FALSE(placed.Remove());
  EXPECT_TRUE(removed.Remove());
  EXPECT_FALSE(removed.Add());
  EXPECT_EQ(removed.Location(), Vector3(2, 3, 0));
}

TEST(UndoHistory, TwelvePlacementsUndoTheLastTwoThenTheFirstTen) {
  UndoHistory history;
  GridLog grid;
  PlaceSingles(history, 1, 12);
  history.ActionUndo(grid);
  // Placements 1 to 10 filled the first step, so 11 and 12 stand in a second one and are undone
  // together.
  EXPECT_EQ(grid.calls, (std::vector<std::string>{"remove Soil Block 12,0", "remove Soil Block 11,0"}));
  grid.calls.clear();
  history.ActionUndo(grid);
  ASSERT_EQ(grid.calls.size(), 10u);
  EXPECT_EQ(grid.calls.front(), "remove Soil Block 10,0") << "newest first";
  EXPECT_EQ(grid.calls.back(), "remove Soil Block 1,0");
  EXPECT_TRUE(history.UndoEmpty());
  // Two steps are on the redo stack; the count is one lower.
  EXPECT_EQ(history.RedoCount(), 1);
}

// How many singles are placed, the x of the oldest one that can still be undone, and the number of
// steps left.
struct LimitCase {
  int placements;
  int oldestUndoable;
  int steps;
};

class UndoLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(UndoLimitTest, KeepsTenStepsOfSinglePlacements) {
  UndoHistory history;
  PlaceSingles(history, 1, GetParam().placements);
  ASSERT_EQ(history.UndoCount() + 1, GetParam().steps);
  EXPECT_EQ(PlacedXs(history.undoTracker().front()).front(), GetParam().oldestUndoable);

  GridLog grid;
  while (!history.UndoEmpty()) history.ActionUndo(grid);
  // The oldest step is dropped whole. With 105 placements the 101st opens an eleventh step, 1 to
  // 10 are lost, and 105 - 11 + 1 = 95 can be undone.
  EXPECT_EQ(int(grid.calls.size()), GetParam().placements - GetParam().oldestUndoable + 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, UndoLimitTest,
                         testing::Values(LimitCase{105, 11, 10}, LimitCase{95, 1, 10}, LimitCase{100, 1, 10},
                                         LimitCase{101, 11, 10}, LimitCase{12, 1, 2}));

TEST(UndoHistory, BrushStrokeOpensAStepThatSinglePlacementsJoin) {
  UndoHistory history;
  PlaceSingles(history, 1, 2);
  Brush(history, 10, 3);
  PlaceSingles(history, 20, 2);
  ASSERT_EQ(history.UndoCount(), 1);
  // The stroke's three changes leave room for seven more, so 20 and 21 join it. The first two
  // placements stay in the step beneath, although that one is not full either.
  EXPECT_EQ(PlacedXs(history.undoTracker().back()), (std::vector<int>{10, 11, 12, 20, 21}));

  GridLog grid;
  history.ActionUndo(grid);
  EXPECT_EQ(grid.calls.size(), 5u);
  EXPECT_EQ(PlacedXs(history.undoTracker().back()), (std::vector<int>{1, 2}));
}

TEST(UndoHistory, BrushStrokesAreNotCountedAgainstTheLimitWhenOpened) {
  UndoHistory history;
  for (int i = 0; i < 12; ++i) Brush(history, i * 10, 1);
  // That makes thirteen steps, more than the ten that single placements are held to.
  EXPECT_EQ(history.UndoCount(), 12) << "one empty step beneath and twelve strokes";
}

TEST(UndoHistory, FirstChangeByBrushLeavesAnEmptyStepBeneath) {
  UndoHistory history;
  GridLog grid;
  Brush(history, 1, 3);
  ASSERT_EQ(history.UndoCount(), 1);
  EXPECT_EQ(history.undoTracker().front().Count(), 0);

  history.ActionUndo(grid);
  // The first undo takes back the stroke, and the second meets the empty step: it asks nothing of
  // the grid but still takes the step off the stack.
  EXPECT_EQ(grid.calls.size(), 3u);
  grid.calls.clear();
  history.ActionUndo(grid);
  EXPECT_TRUE(grid.calls.empty());
  EXPECT_TRUE(history.UndoEmpty());
  EXPECT_EQ(history.RedoCount(), 0) << "the empty step is dropped, not moved";
}

TEST(UndoHistory, NewChangeEmptiesTheRedoStack) {
  UndoHistory history;
  GridLog grid;
  PlaceSingles(history, 1, 3);
  history.ActionUndo(grid);
  ASSERT_FALSE(history.RedoEmpty());
  PlaceSingles(history, 7, 1);
  EXPECT_TRUE(history.RedoEmpty());
}

TEST(UndoHistory, UndoAndRedoWithEmptyStacksDoNothing) {
  UndoHistory history;
  GridLog grid;
  history.ActionUndo(grid);
  history.ActionRedo(grid);
  history.Undo();
  history.Redo();
  EXPECT_TRUE(grid.calls.empty());
  EXPECT_TRUE(history.UndoEmpty());
  EXPECT_TRUE(history.RedoEmpty());
  EXPECT_EQ(history.UndoCount(), -1);
  EXPECT_EQ(history.RedoCount(), -1);
}

TEST(UndoHistory, UndoWalksAStepNewestFirstAndRedoOldestFirst) {
  UndoHistory history;
  GridLog grid;
  // An item replaced by another on the same cell. Undo must take the new one away before it brings
  // the old one back, and redo must remove the old one first, so the cell never holds both.
  std::vector<Action> stroke{Action::Removal(Block("Old"), {1, 1, 0}), Action::Placement(Block("New"), {1, 1, 0})};
  history.AddData(stroke, true);

  history.ActionUndo(grid);
  EXPECT_EQ(grid.calls, (std::vector<std::string>{"remove New 1,1", "add Old 1,1"}));
  grid.calls.clear();
  history.ActionRedo(grid);
  EXPECT_EQ(grid.calls, (std::vector<std::string>{"remove Old 1,1", "add New 1,1"}));
}

TEST(UndoHistory, RedoneStepTakesLaterChangesUntilFull) {
  UndoHistory history;
  GridLog grid;
  PlaceSingles(history, 1, 4);
  history.ActionUndo(grid);
  history.ActionRedo(grid);
  EXPECT_EQ(history.RedoCount(), -1);
  // The redone step holds 4 changes. Placements 5 to 10 fill it up to ten, and the seventh, x 11,
  // opens the next step.
  PlaceSingles(history, 5, 7);
  ASSERT_EQ(history.UndoCount(), 1);
  EXPECT_EQ(history.undoTracker()[0].Count(), 10);
  EXPECT_EQ(history.undoTracker()[1].Count(), 1);
}

TEST(UndoHistory, UndoAndRedoMoveStepsWithoutTheGrid) {
  UndoHistory history;
  PlaceSingles(history, 1, 12);
  history.Undo();
  EXPECT_EQ(history.UndoCount(), 0);
  EXPECT_EQ(history.RedoCount(), 0);
  EXPECT_EQ(PlacedXs(history.redoTracker().back()), (std::vector<int>{11, 12}));
  history.Redo();
  EXPECT_EQ(history.UndoCount(), 1);
  EXPECT_TRUE(history.RedoEmpty());
}

// ActionUndo and ActionRedo return how many changes they replayed. Placement 20 opens its own step
// although the paste holds just three changes, so the first undo returns 1 and the second 3.
TEST(UndoHistory, ASelectionStepIsOneStepThatLaterChangesNeverJoin) {
  UndoHistory history;
  PlaceSingles(history, 0, 2);
  std::vector<Action> paste{Placed(10), Action::Removal(Block("Lamp"), {11, 0, 0}), Placed(11)};
  history.AddStep(paste);
  PlaceSingles(history, 20, 1);
  GridLog grid;
  EXPECT_EQ(history.ActionUndo(grid), 1);
  EXPECT_EQ(history.ActionUndo(grid), 3);
  EXPECT_EQ(grid.calls, (std::vector<std::string>{"remove Soil Block 20,0", "remove Soil Block 11,0", "add Lamp 11,0",
                                                  "remove Soil Block 10,0"}));
  EXPECT_EQ(history.ActionRedo(grid), 3);
  // After one redo the step with placement 20 is still waiting, so there is something the empty
  // step could wrongly clear.
  ASSERT_FALSE(history.RedoEmpty());
  history.AddStep({});
  EXPECT_FALSE(history.RedoEmpty()) << "a step of no changes leaves the history as it was";
}

TEST(UndoHistory, SelectionStepsKeepToTheStackLimit) {
  UndoHistory history;
  history.maxStorage = 3;
  for (int i = 0; i < 6; ++i) {
    Action a = Placed(i);
    history.AddStep({a});
  }
  // Six steps of one change each against a limit of three: the newest, x 5, must be among those
  // kept.
  EXPECT_EQ(history.undoTracker().size(), 3u);
  EXPECT_EQ(PlacedXs(history.undoTracker().back()), (std::vector<int>{5}));
}

}  // namespace
}  // namespace placement
