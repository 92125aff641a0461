/*
 * Drives the planner with simulated clicks and key presses and checks what undo and redo leave on
 * the grid. A click or a drag ends up as a step in the history behind `undo`; the tests then take
 * steps back with keys or by calling ActionUndo and ActionRedo directly, and compare PlacedCount()
 * and NamesAt() with the expected grid. After the direct calls a Step() runs before the grid is
 * read. Items made with CreatePlacedItem bypass the history, which lets a test set up a world that
 * undo must not touch.
 */
#include <gtest/gtest.h>

#include "planner_fixture.h"
#include "platform/ui/text.h"

namespace placement::testing {
namespace {

using platform::KeyCode;
using platform::Vector2;
using storage::ItemType;

class UndoRedoTest : public PlannerTest {
 protected:
  // Clicks whole cells from `first` rightwards, one click per cell: PlaceRow(-20, 8, -10) covers x
  // = -20 to -13. A count of 0 clicks nothing.
  void PlaceRow(int first, int count, float y = 0) {
    for (int x = first; x < first + count; ++x) Click({float(x), y});
  }
};

TEST_F(UndoRedoTest, EachOfTwelveClicksIsUndoneOnItsOwn) {
  PlaceRow(0, 12);
  ASSERT_EQ(PlacedCount(), 12);
  PressKeys({KeyCode::LeftControl, KeyCode::Z});
  EXPECT_EQ(PlacedCount(), 11);
  EXPECT_TRUE(NamesAt({11, 0}).empty());
  PressKeys({KeyCode::LeftControl, KeyCode::Z});
  EXPECT_EQ(PlacedCount(), 10);
  EXPECT_TRUE(NamesAt({10, 0}).empty());
  for (int i = 0; i < 10; ++i) PressKeys({KeyCode::LeftControl, KeyCode::Z});
  EXPECT_EQ(PlacedCount(), 0);
  EXPECT_TRUE(undo->UndoEmpty());
}

// The single click gives 1 item and the drag covers x = 0 to 6, which is 7 more, hence 8. One undo
// must take back those 7 together and leave the click before them.
TEST_F(UndoRedoTest, ADragIsOneStepAndAQuickCtrlZTakesItBack) {
  Click({-5, 4});
  PointAt({0, 4});
  Press(kPrimary);
  // The frame has to see the button go down at x = 0 before the pointer moves on, or the first
  // cell would not belong to the drag.
  Step();
  for (int x = 1; x <= 6; ++x) {
    PointAt({float(x), 4});
    Step();
  }
  Release(kPrimary);
  Step();
  ASSERT_EQ(PlacedCount(), 8);
  // Ctrl and Z pressed and released before the next frame.
  for (auto [key, held] : {std::pair{KeyCode::LeftControl, true}, {KeyCode::Z, true}, {KeyCode::Z, false},
                           {KeyCode::LeftControl, false}})
    engine.input.SetKey(key, held);
  // Both keys are up again when this frame starts, so the undo has to come from the recorded
  // presses and not from keys still held.
  Step(2);
  EXPECT_EQ(PlacedCount(), 1);
  EXPECT_EQ(NamesAt({-5, 4}), (std::vector<std::string>{"Soil Block"}));
}

TEST_F(UndoRedoTest, RedoPutsBackTheItemAsItWasRecorded) {
  Hand("Door", ItemType::Specials);
  Click({3, 3});
  PressKeys({KeyCode::LeftControl, KeyCode::Z});
  ASSERT_TRUE(NamesAt({3, 3}).empty());
  PressKeys({KeyCode::LeftControl, KeyCode::Y});
  ASSERT_EQ(NamesAt({3, 3}), (std::vector<std::string>{"Door"}));
  auto* door = root->transform().GetChild(0)->gameObject().GetComponent<BlockSystem>();
  EXPECT_EQ(door->item->type, ItemType::Specials);
  EXPECT_EQ(door->item->ZIndex, 5);
  EXPECT_EQ(door->item->spriteName(), "Door");
  EXPECT_EQ(door->gameObject().layer(), platform::LayerMask::NameToLayer("Specials"));
  EXPECT_TRUE(undo->RedoEmpty());
}

// An undo key bound to None must not match anything, not even a press of None itself. Ctrl+Z does
// not go through undoKey, so it still works at the end.
TEST_F(UndoRedoTest, ZWithoutCtrlAndUnboundHotKeysDoNothing) {
  PlaceRow(0, 2);
  undo->undoKey = [] { return KeyCode::None; };
  PressKeys({KeyCode::Z});
  PressKeys({KeyCode::LeftShift, KeyCode::Z});
  PressKeys({KeyCode::None});
  EXPECT_EQ(PlacedCount(), 2);
  PressKeys({KeyCode::RightControl, KeyCode::Z});
  EXPECT_EQ(PlacedCount(), 1) << "either Ctrl undoes";
}

TEST_F(UndoRedoTest, HotKeysUndoAndRedoAndFollowTheirBinding) {
  KeyCode undoBinding = KeyCode::F5, redoBinding = KeyCode::F6;
  undo->undoKey = [&] { return undoBinding; };
  undo->redoKey = [&] { return redoBinding; };
  PlaceRow(0, 3);
  PressKeys({KeyCode::F5});
  EXPECT_EQ(PlacedCount(), 2);
  PressKeys({KeyCode::F6});
  EXPECT_EQ(PlacedCount(), 3);
  // The lambdas capture the locals by reference, so this assignment rebinds undo at once: F5 stops
  // working and U takes over. A binding copied at start-up would fail here.
  undoBinding = KeyCode::U;
  PressKeys({KeyCode::F5});
  EXPECT_EQ(PlacedCount(), 3);
  PressKeys({KeyCode::U});
  EXPECT_EQ(PlacedCount(), 2);
}

// The undo has to run before the redo: 3 items become 2 and then 3 again. The other way round,
// redo would find nothing to do and 2 would remain.
TEST_F(UndoRedoTest, UndoAndRedoInOneFrameBothRun) {
  PlaceRow(0, 3);
  PressKeys({KeyCode::LeftControl, KeyCode::Z, KeyCode::Y});
  EXPECT_EQ(PlacedCount(), 3);
  EXPECT_EQ(undo->UndoCount(), 2);
  EXPECT_TRUE(undo->RedoEmpty());
}

TEST_F(UndoRedoTest, UndoLeavesAnotherCategorysItemOnTheSameCell) {
  Hand("Cave Wall", ItemType::Backgrounds);
  PlaceRow(0, 10, 5);
  Hand("Stone", ItemType::Blocks);
  Click({0, 5});
  ASSERT_EQ(NamesAt({0, 5}), (std::vector<std::string>{"Cave Wall", "Stone"}));
  undo->ActionUndo();
  Step();
  EXPECT_EQ(NamesAt({0, 5}), (std::vector<std::string>{"Cave Wall"}));
}

TEST_F(UndoRedoTest, UndoFindsAPlacedItemWhoseLookChangedSincePlacing) {
  Click({0, 0});
  // These frames give the block time to switch its picture, so the undo below cannot find the item
  // by the sprite it was placed with.
  Step(2);
  ASSERT_EQ(root->transform().GetChild(0)->gameObject().GetComponent<BlockSystem>()->item->spriteName(),
            "Soil Block alt");
  undo->ActionUndo();
  Step();
  EXPECT_EQ(PlacedCount(), 0);
}

// Three items, one undone, one placed elsewhere gives 3. If the undone step were still there,
// ActionRedo would make it 4.
TEST_F(UndoRedoTest, NewPlacementAfterUndoEmptiesRedo) {
  PlaceRow(0, 3);
  undo->ActionUndo();
  ASSERT_FALSE(undo->RedoEmpty());
  Click({8, 8});
  EXPECT_TRUE(undo->RedoEmpty());
  undo->ActionRedo();
  Step();
  EXPECT_EQ(PlacedCount(), 3);
}

TEST_F(UndoRedoTest, SinglePlacementsAfterABrushStrokeAreStepsOfTheirOwn) {
  std::vector<Action> stroke;
  for (int x = 0; x < 3; ++x) {
    auto record = std::make_shared<Items>(*build->item);
    // Created without a click, so the history learns of the three items only through AddStep. Each
    // placed item shares its record with the matching Action.
    CreatePlacedItem(root->transform(), record, record->sprite, {float(x), 9, 0}, PlacedOpacity::Opaque);
    stroke.push_back(Action::Placement(record, {float(x), 9, 0}));
  }
  undo->AddStep(stroke, "brush");
  Click({5, 9});
  Click({6, 9});
  ASSERT_EQ(PlacedCount(), 5);
  // The two undos take only the single clicks, 5 to 3. The third takes the stroke's 3 items in one
  // go.
  undo->ActionUndo();
  undo->ActionUndo();
  Step();
  EXPECT_EQ(PlacedCount(), 3);
  undo->ActionUndo();
  Step();
  EXPECT_EQ(PlacedCount(), 0);
  EXPECT_TRUE(undo->UndoEmpty());
}

TEST_F(UndoRedoTest, UndoWithAnEmptyHistoryDoesNothing) {
  Hand("Wire", ItemType::Wires);
  auto record = std::make_shared<Items>(*build->item);
  CreatePlacedItem(root->transform(), record, record->sprite, {1, 1, 0});
  PressKeys({KeyCode::LeftControl, KeyCode::Z});
  EXPECT_EQ(PlacedCount(), 1);
  EXPECT_TRUE(undo->UndoEmpty());
}

TEST_F(UndoRedoTest, UndoAndRedoSayWhatTheyDidForASecond) {
  auto* label = platform::GameObject::Create("undoNotice")->AddComponent<platform::Text>();
  undo->notice = label;
  Hand("Brick Block", ItemType::Blocks);
  PlaceRow(0, 1);
  PressKeys({KeyCode::LeftControl, KeyCode::Z});
  EXPECT_EQ(label->text, "Undo: placed Brick Block");
  PressKeys({KeyCode::LeftControl, KeyCode::Y});
  EXPECT_EQ(label->text, "Redo: placed Brick Block");
  // Enough frames to pass the second for which the notice stands.
  Step(62);
  EXPECT_EQ(label->text, "");
  PressKeys({KeyCode::LeftControl, KeyCode::Y});
  EXPECT_EQ(label->text, "") << "nothing to redo, nothing to say";
  Click({0, 0}, kSecondary);
  PressKeys({KeyCode::LeftControl, KeyCode::Z});
  EXPECT_EQ(label->text, "Undo: removed Brick Block");
  // A named step is described by its name and item count alone. The records are null here, so the
  // text must not depend on them.
  EXPECT_EQ(UndoRedo::NoticeText("Redo", ActionTracker(std::vector<Action>(48, Action::Placement(nullptr, {})), "brush")),
            "Redo: brush, 48 items");
}

// Clicks on one cell inside one step and over step boundaries: undoing
// everything gives back the grid as it was before, redoing everything the
// grid as it was after.
struct OneCellCase {
  // Becomes the end of the test's name, so only letters, digits and underscores will do.
  const char* name;
  bool stoneFirst;           // a loaded Stone stands on the cell, outside the history
  int placementsBefore;      // single placements elsewhere, to move the step boundary
  std::vector<int> buttons;  // clicks on the cell, in order
  std::vector<std::string> after;
};

class UndoOneCellTest : public UndoRedoTest, public ::testing::WithParamInterface<OneCellCase> {};

// The history is emptied and refilled completely, including the placements elsewhere, but only the
// one cell is compared. In RemoveLoadedThenPlace it goes from Stone to Soil Block, back to Stone
// and again to Soil Block.
TEST_P(UndoOneCellTest, UndoRestoresTheCellAsBeforeAndRedoAsAfter) {
  const OneCellCase& c = GetParam();
  const Vector2 cell{4, 5};
  if (c.stoneFirst) {
    Hand("Stone", ItemType::Blocks);
    auto record = std::make_shared<Items>(*build->item);
    CreatePlacedItem(root->transform(), record, record->sprite, {cell.x, cell.y, 0});
    // Later primary clicks place whatever is in the hand, and the expected lists name Soil Block.
    Hand("Soil Block", ItemType::Blocks);
    Step();
  }
  const std::vector<std::string> before = NamesAt(cell);
  PlaceRow(-20, c.placementsBefore, -10);
  for (int button : c.buttons) Click(cell, button);
  ASSERT_EQ(NamesAt(cell), c.after);
  while (!undo->UndoEmpty()) PressKeys({KeyCode::LeftControl, KeyCode::Z});
  EXPECT_EQ(NamesAt(cell), before);
  while (!undo->RedoEmpty()) PressKeys({KeyCode::LeftControl, KeyCode::Y});
  EXPECT_EQ(NamesAt(cell), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndoOneCellTest,
    ::testing::Values(OneCellCase{"PlaceThenRemove", false, 0, {kPrimary, kSecondary}, {}},
                      OneCellCase{"RemoveLoadedPlaceRemove", true, 0, {kSecondary, kPrimary, kSecondary}, {}},
                      OneCellCase{"RemoveLoadedThenPlace", true, 0, {kSecondary, kPrimary}, {"Soil Block"}},
                      OneCellCase{"PlaceRemovePlace", false, 0, {kPrimary, kSecondary, kPrimary}, {"Soil Block"}},
                      OneCellCase{"AcrossAStepBoundary", false, 9, {kPrimary, kSecondary, kPrimary, kSecondary}, {}},
                      OneCellCase{"LoadedAcrossAStepBoundary", true, 8, {kSecondary, kPrimary, kSecondary}, {}}),
    [](const ::testing::TestParamInfo<OneCellCase>& info) { return std::string(info.param.name); });

// Redo replays in the original order, placement first and removal second, so the cell ends up
// empty. The reverse order would leave the block standing.
TEST_F(UndoRedoTest, UndoTakesBackARemovalThenThePlacementBeforeIt) {
  Click({0, 0});
  Click({0, 0}, kSecondary);
  ASSERT_TRUE(NamesAt({0, 0}).empty());
  PressKeys({KeyCode::LeftControl, KeyCode::Z});
  EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"Soil Block"}));
  PressKeys({KeyCode::LeftControl, KeyCode::Z});
  EXPECT_TRUE(NamesAt({0, 0}).empty());
  PressKeys({KeyCode::LeftControl, KeyCode::Y});
  PressKeys({KeyCode::LeftControl, KeyCode::Y});
  EXPECT_TRUE(NamesAt({0, 0}).empty());
}

}  // namespace
}  // namespace placement::testing
