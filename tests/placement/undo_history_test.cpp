/*
 * Checks the undo history by itself, with a log standing in for the grid. Changes come in either
 * through AddToPress, which gathers them into one step until EndPress, or through AddStep, which
 * makes a finished step with a label. ActionUndo and ActionRedo move a step between the two
 * stacks, ask the grid to reverse or repeat it, and return the step or null; the log then shows
 * which calls were made and in what order.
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
  // Undoing a placement shows up here as "remove" and undoing a removal as "add", because the log
  // holds what the grid is asked to do and not what the user did.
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

// Single clicks: one press each.
void PlaceSingles(UndoHistory& history, int first, int count) {
  for (int x = first; x < first + count; ++x) {
    Action a = Placed(x);
    history.AddToPress({&a, 1});
    // Ending the press after each change is what makes every click a step of its own; Drag differs
    // only in ending it once, after the loop.
    history.EndPress();
  }
}

// One press that placed a cell a frame from `first` on.
void Drag(UndoHistory& history, int first, int count) {
  for (int x = first; x < first + count; ++x) {
    Action a = Placed(x);
    history.AddToPress({&a, 1});
  }
  history.EndPress();
}

// Hands over all its changes at once through AddStep, so no press is involved and the label
// "brush" goes into the description.
void Brush(UndoHistory& history, int first, int count) {
  std::vector<Action> stroke;
  for (int x = first; x < first + count; ++x) stroke.push_back(Placed(x));
  history.AddStep(stroke, "brush");
}

std::vector<int> PlacedXs(const ActionTracker& step) {
  std::vector<int> xs;
  for (const Action& a : step.Actions()) xs.push_back(int(a.Location().x));
  return xs;
}

// Takes null as 0, so a failed undo or redo shows as a wrong count and does not crash the test.
int Count(const ActionTracker* step) { return step ? step->Count() : 0; }

TEST(Action, HasExactlyOneOfAddAndRemove) {
  Action placed = Placed(1);
  Action removed = Action::Removal(Block(), {2, 3, 0});
  EXPECT_TRUE(placed.Add());
  EXPECT_FALSE(placed.Remove());
  EXPECT_TRUE(removed.Remove());
  EXPECT_FALSE(removed.Add());
  EXPECT_EQ(removed.Location(), Vector3(2, 3, 0));
}

TEST(ActionTracker, DescribesWhatTheUserDid) {
  struct Case {
    std::vector<Action> actions;
    std::string what;
    std::string description;
  };
  // Without a label a single change is named by its item, and several become a "stroke" whatever
  // mix of placing and removing they hold. With a label the count follows, and one change gives "1
  // item" in the singular.
  const Case cases[] = {
      {{Placed(1, "Brick Block")}, "", "placed Brick Block"},
      {{Action::Removal(Block("Lamp"), {1, 1, 0})}, "", "removed Lamp"},
      {{Placed(1), Placed(2), Action::Removal(Block("Lamp"), {3, 0, 0})}, "", "stroke, 3 items"},
      {{Placed(1)}, "brush", "brush, 1 item"},
      {std::vector<Action>(48, Placed(1)), "brush", "brush, 48 items"},
      {{Placed(1), Placed(2)}, "clear", "clear, 2 items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(ActionTracker(c.actions, c.what).Description(), c.description);
  }
}

TEST(UndoHistory, EveryClickIsAStepOfItsOwn) {
  UndoHistory history;
  GridLog grid;
  PlaceSingles(history, 1, 12);
  // UndoCount gives the index of the newest step and not the number of steps, so 12 steps read as
  // 11 and an empty stack as -1. The same goes for RedoCount, which is 1 below after two undos.
  ASSERT_EQ(history.UndoCount() + 1, 12);
  EXPECT_EQ(Count(history.ActionUndo(grid)), 1);
  EXPECT_EQ(grid.calls, (std::vector<std::string>{"remove Soil Block 12,0"}));
  EXPECT_EQ(Count(history.ActionUndo(grid)), 1);
  EXPECT_EQ(grid.calls.back(), "remove Soil Block 11,0");
  EXPECT_EQ(history.RedoCount(), 1);
}

TEST(UndoHistory, ADragIsOneStepHoweverLong) {
  UndoHistory history;
  GridLog grid;
  PlaceSingles(history, 1, 1);
  Drag(history, 10, 30);
  PlaceSingles(history, 50, 1);
  ASSERT_EQ(history.UndoCount() + 1, 3);
  EXPECT_EQ(Count(history.ActionUndo(grid)), 1);
  const ActionTracker* drag = history.ActionUndo(grid);
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->Count(), 30);
  EXPECT_EQ(drag->Description(), "stroke, 30 items");
  // The drag covers x from 10 to 39 and is undone backwards, so the last call is for the cell
  // placed first.
  EXPECT_EQ(grid.calls.back(), "remove Soil Block 10,0") << "newest first";
}

TEST(UndoHistory, APressLeftOpenIsClosedByAnyOtherStep) {
  UndoHistory history;
  Action first = Placed(1);
  history.AddToPress({&first, 1});
  // The press with x 1 is still open here. AddStep closes it first, so the brush becomes the
  // second step and x 20 starts a third one and does not join the first.
  Brush(history, 10, 3);
  Action later = Placed(20);
  history.AddToPress({&later, 1});
  history.EndPress();
  ASSERT_EQ(history.UndoCount() + 1, 3);
  EXPECT_EQ(PlacedXs(history.undoTracker()[0]), (std::vector<int>{1}));
  EXPECT_EQ(PlacedXs(history.undoTracker()[2]), (std::vector<int>{20}));
}

TEST(UndoHistory, APressGoingOnAfterAnUndoStartsAStepOfItsOwn) {
  UndoHistory history;
  GridLog grid;
  Action a = Placed(1), b = Placed(2);
  history.AddToPress({&a, 1});
  // Undo takes the step whose press is still open. The next change of that press must not be added
  // to a step now on the redo stack, so it starts a new one, and that in turn empties the redo
  // stack.
  history.ActionUndo(grid);
  history.AddToPress({&b, 1});
  history.EndPress();
  ASSERT_EQ(history.UndoCount() + 1, 1);
  EXPECT_EQ(PlacedXs(history.undoTracker()[0]), (std::vector<int>{2}));
  EXPECT_TRUE(history.RedoEmpty()) << "a new change after an undo ends what could be redone";
}

struct LimitCase {
  const char* name;
  int steps, stepSize;
  int maxStorage;
  std::size_t maxActions;
  int keptSteps, oldestKeptX;
};

TEST(UndoHistory, KeepsToItsLimitsDroppingTheOldestStepsFirst) {
  // Two limits work together, one on steps and one on the changes in all of them. Of 1200 clicks
  // the newest 1000 stay, so the oldest starts at x 200. With 100 changes a step and a limit of
  // 450, four steps fit and a fifth would make 500, so the step at x 600 is the oldest. The newest
  // step is kept even when it alone is over the limit.
  const LimitCase cases[] = {
      {"the default keeps 500 clicks and more", 600, 1, UndoHistory::kDefaultMaxStorage, UndoHistory::kMaxActions,
       600, 0},
      {"the default keeps 500 drags of 100 cells", 500, 100, UndoHistory::kDefaultMaxStorage,
       UndoHistory::kMaxActions, 500, 0},
      {"past the step limit", 1200, 1, UndoHistory::kDefaultMaxStorage, UndoHistory::kMaxActions, 1000, 200},
      {"past the change limit", 10, 100, 1000, 450, 4, 600},
      {"a step larger than the change limit stays alone", 3, 100, 1000, 50, 1, 200},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    UndoHistory history;
    history.maxStorage = c.maxStorage;
    history.maxActions = c.maxActions;
    // Step i starts at x i * stepSize, so the first x of the oldest step left tells how many were
    // dropped.
    for (int i = 0; i < c.steps; ++i) Drag(history, i * c.stepSize, c.stepSize);
    ASSERT_EQ(int(history.undoTracker().size()), c.keptSteps);
    EXPECT_EQ(PlacedXs(history.undoTracker().front()).front(), c.oldestKeptX);
  }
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
  EXPECT_EQ(history.ActionUndo(grid), nullptr);
  EXPECT_EQ(history.ActionRedo(grid), nullptr);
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
  // This is a block replaced on one cell. Undo has to remove New before Old comes back, and redo
  // has to remove Old before New is placed, or both would be on the cell together.
  std::vector<Action> stroke{Action::Removal(Block("Old"), {1, 1, 0}), Action::Placement(Block("New"), {1, 1, 0})};
  history.AddStep(stroke, "brush");

  history.ActionUndo(grid);
  EXPECT_EQ(grid.calls, (std::vector<std::string>{"remove New 1,1", "add Old 1,1"}));
  grid.calls.clear();
  history.ActionRedo(grid);
  EXPECT_EQ(grid.calls, (std::vector<std::string>{"remove Old 1,1", "add New 1,1"}));
}

TEST(UndoHistory, ARedoneStepTakesNoLaterChanges) {
  UndoHistory history;
  GridLog grid;
  Drag(history, 1, 4);
  history.ActionUndo(grid);
  history.ActionRedo(grid);
  // A step brought back by redo counts as closed, so these clicks make two steps of their own and
  // the drag still holds 4 changes.
  PlaceSingles(history, 5, 2);
  ASSERT_EQ(history.UndoCount() + 1, 3);
  EXPECT_EQ(history.undoTracker()[0].Count(), 4);
}

TEST(UndoHistory, UndoAndRedoMoveStepsWithoutTheGrid) {
  UndoHistory history;
  PlaceSingles(history, 1, 2);
  // Undo and Redo only move the step from one stack to the other; unlike ActionUndo and ActionRedo
  // they take no grid and so change no items.
  history.Undo();
  EXPECT_EQ(history.UndoCount(), 0);
  EXPECT_EQ(history.RedoCount(), 0);
  EXPECT_EQ(PlacedXs(history.redoTracker().back()), (std::vector<int>{2}));
  history.Redo();
  EXPECT_EQ(history.UndoCount(), 1);
  EXPECT_TRUE(history.RedoEmpty());
}

TEST(UndoHistory, AStepOfItsOwnIsOneStepThatLaterChangesNeverJoin) {
  UndoHistory history;
  PlaceSingles(history, 0, 2);
  std::vector<Action> paste{Placed(10), Action::Removal(Block("Lamp"), {11, 0, 0}), Placed(11)};
  history.AddStep(paste, "paste");
  PlaceSingles(history, 20, 1);
  GridLog grid;
  EXPECT_EQ(Count(history.ActionUndo(grid)), 1);
  const ActionTracker* undone = history.ActionUndo(grid);
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(undone->Description(), "paste, 3 items");
  EXPECT_EQ(grid.calls, (std::vector<std::string>{"remove Soil Block 20,0", "remove Soil Block 11,0", "add Lamp 11,0",
                                                  "remove Soil Block 10,0"}));
  EXPECT_EQ(Count(history.ActionRedo(grid)), 3);
  ASSERT_FALSE(history.RedoEmpty());
  // After one redo the click at x 20 is still waiting on the redo stack. A step with neither
  // changes nor an edit is not stored, so it must not empty that stack either.
  history.AddStep({}, "paste");
  EXPECT_FALSE(history.RedoEmpty()) << "a step of no changes leaves the history as it was";
}

// Writes what the history asks of a step's edit into the grid's log, so
// the order of the edit among the step's item changes shows.
struct EditLog : StepEdit {
  explicit EditLog(GridLog& grid) : grid(grid) {}
  void TakeBack() override { grid.calls.push_back("take back the edit"); }
  void MakeAgain() override { grid.calls.push_back("make the edit again"); }
  GridLog& grid;
};

TEST(UndoHistoryTest, AStepsEditIsTakenBackBeforeItsItemsAndMadeAgainAfterThem) {
  GridLog grid;
  // Redo is the exact mirror of undo: the edit comes first when taken back and last when made
  // again, with the items walked in opposite orders. The second case has no item changes, only the
  // edit.
  const struct {
    std::vector<Action> actions;
    std::vector<std::string> undo, redo;
  } cases[] = {
      {{Action::Removal(Block("Custom2"), {2, 0, 0}), Action::Removal(Block("Custom2"), {4, 0, 0})},
       {"take back the edit", "add Custom2 4,0", "add Custom2 2,0"},
       {"remove Custom2 2,0", "remove Custom2 4,0", "make the edit again"}},
      {{}, {"take back the edit"}, {"make the edit again"}},
  };
  for (const auto& c : cases) {
    UndoHistory history;
    PlaceSingles(history, 20, 1);
    history.AddStep(c.actions, "removed Custom2", std::make_shared<EditLog>(grid));
    ASSERT_EQ(history.undoTracker().size(), 2u) << "a step of an edit alone is a step too";
    // The log is shared by all the cases, so calls from the one before have to be cleared.
    grid.calls.clear();
    const ActionTracker* undone = history.ActionUndo(grid);
    ASSERT_NE(undone, nullptr);
    // With an edit the label stands alone, without the count of items that a plain labelled step
    // such as "paste, 3 items" gets.
    EXPECT_EQ(undone->Description(), "removed Custom2");
    EXPECT_EQ(grid.calls, c.undo);
    grid.calls.clear();
    history.ActionRedo(grid);
    EXPECT_EQ(grid.calls, c.redo);
  }
}

}  // namespace
}  // namespace placement
