// The shortcut keys of the planner menu, the modes they set for the build
// system, and the tool bar buttons that share their work.
#include "tools/planner_menu_fixture.h"

namespace tools::testing {
namespace {

TEST_F(PlannerMenuTest, TheStatisticsKeyTwiceHidesThePanelAndPlacingWorksAgain) {
  PressKey(KeyCode::S);
  EXPECT_TRUE(Shown(menu->statsPanel));
  EXPECT_TRUE(menu->statsActive);
  // The same spot is clicked again below, so the open panel is the only thing that can have
  // stopped this placement.
  ClickWorld({3, 3});
  EXPECT_EQ(PlacedCount(), 0);
  PressKey(KeyCode::S);
  EXPECT_FALSE(Shown(menu->statsPanel));
  EXPECT_FALSE(menu->statsActive);
  ClickWorld({3, 3});
  EXPECT_EQ(PlacedCount(), 1);
}

TEST_F(PlannerMenuTest, TheBuildSystemObeysTheMenusModes) {
  ASSERT_EQ(build->menu, menu);
  ClickWorld({1, 1});
  EXPECT_EQ(PlacedCount(), 1);
  Click("moveBtn");
  EXPECT_TRUE(menu->move);
  ClickWorld({2, 2});
  EXPECT_EQ(PlacedCount(), 1);
  // The key switches off the mode that the button switched on, so both work on one flag.
  PressKey(KeyCode::M);
  EXPECT_FALSE(menu->move);
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(menu->menuActive);
  // This spot has not been used before, so the count stays at 1 because the menu is open and not
  // because the place is taken.
  ClickWorld({-5, 0});
  EXPECT_EQ(PlacedCount(), 1);
}

// The state expected after one press, starting from move off, grid shown, statistics hidden and no
// picture. Each bound key changes one of these values, and the unbound key changes none.
struct ShortcutCase {
  const char* what;
  KeyCode key;
  bool move, gridShown, statsShown;
  int pictures;
};

// Each row runs as a test of its own with a new planner, so no press carries over to the next row.
class ShortcutTest : public PlannerMenuTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutTest, EachBoundKeyDoesItsOneThing) {
  const ShortcutCase& c = GetParam();
  PressKey(c.key);
  // All four values are compared for every key, so a key that also did the work of another would
  // fail.
  EXPECT_EQ(menu->move, c.move);
  EXPECT_EQ(grid->activeSelf(), c.gridShown);
  EXPECT_EQ(Shown(menu->statsPanel), c.statsShown);
  EXPECT_EQ(exporter.requests, c.pictures);
}

// The last argument names each test after the row's first field, so these words must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(PlannerMenu, ShortcutTest,
                         ::testing::Values(ShortcutCase{"move", KeyCode::M, true, true, false, 0},
                                           ShortcutCase{"grid", KeyCode::G, false, false, false, 0},
                                           ShortcutCase{"render", KeyCode::R, false, true, false, 1},
                                           ShortcutCase{"stats", KeyCode::S, false, true, true, 0},
                                           ShortcutCase{"unbound", KeyCode::K, false, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PlannerMenuTest, OnlyTheFirstShortcutPressedInAFrameActs) {
  // All three keys go down before the one frame runs. Move is tried first and acts; the presses of
  // G and S are lost, not kept for a later frame.
  input().SetKey(KeyCode::G, true);
  input().SetKey(KeyCode::M, true);
  input().SetKey(KeyCode::S, true);
  Step();
  EXPECT_TRUE(menu->move);
  EXPECT_TRUE(grid->activeSelf());
  EXPECT_FALSE(Shown(menu->statsPanel));
}

TEST_F(PlannerMenuTest, TypingInTheSearchFieldNeverTogglesAShortcut) {
  Click("searchInput");
  ASSERT_TRUE(search->isFocused());
  for (KeyCode key : {KeyCode::M, KeyCode::G, KeyCode::R, KeyCode::S}) {
    input().SetKey(key, true);
    // A real keyboard gives both a key press and a character, so both are sent. The text "MGRS"
    // then proves that the input arrived and that the shortcuts were held back.
    input().AddText(std::string(platform::KeyCodeName(key)));
    Step();
    EXPECT_TRUE(menu->inputFocused);
    input().SetKey(key, false);
    Step();
  }
  EXPECT_EQ(search->text(), "MGRS");
  EXPECT_FALSE(menu->move);
  EXPECT_TRUE(grid->activeSelf());
  EXPECT_FALSE(Shown(menu->statsPanel));
  EXPECT_EQ(exporter.requests, 0);
  // The click away from the field takes the focus, and M works at once, so the focus was all that
  // held it back.
  ClickScreen({640, 700});
  EXPECT_FALSE(menu->inputFocused);
  PressKey(KeyCode::M);
  EXPECT_TRUE(menu->move);
}

TEST_F(PlannerMenuTest, ReboundKeysActAndTheOldOnesNoLonger) {
  // The record is read when a key is pressed, so a change made here acts without a restart. A
  // shortcut set to None has no key, and G no longer hides the grid.
  record->move = KeyCode::Q;
  record->gridToggle = KeyCode::None;
  PressKey(KeyCode::M);
  EXPECT_FALSE(menu->move);
  PressKey(KeyCode::Q);
  EXPECT_TRUE(menu->move);
  PressKey(KeyCode::G);
  EXPECT_TRUE(grid->activeSelf());
}

TEST_F(PlannerMenuTest, TheGridAndRenderButtonsShareTheKeysWork) {
  Click("gridBtn");
  EXPECT_FALSE(grid->activeSelf());
  // An even number of clicks brings the grid back, as the button toggles it.
  Click("gridBtn");
  EXPECT_TRUE(grid->activeSelf());
  Click("renderBtn");
  EXPECT_EQ(exporter.requests, 1);
}

TEST_F(PlannerMenuTest, WithoutAPictureExporterRenderDoesNothing) {
  // The builder had set this to the counting exporter. With no exporter both the button and the
  // key must do nothing, without touching the null pointer.
  menu->pngConvert = nullptr;
  Click("renderBtn");
  PressKey(KeyCode::R);
  EXPECT_EQ(exporter.requests, 0);
}

TEST_F(PlannerMenuTest, UndoAndRedoButtonsFollowTheHistory) {
  auto interactable = [](const platform::Ref<platform::Button>& b) { return b->interactable(); };
  EXPECT_FALSE(interactable(menu->undoBtn));
  EXPECT_FALSE(interactable(menu->redoBtn));
  ClickWorld({4, 4});
  ASSERT_EQ(PlacedCount(), 1);
  EXPECT_TRUE(interactable(menu->undoBtn));
  EXPECT_FALSE(interactable(menu->redoBtn));
  // Taking back the only step empties the undo side and fills the redo side, so the two buttons
  // swap states.
  Click("undoBtn");
  EXPECT_EQ(PlacedCount(), 0);
  EXPECT_FALSE(interactable(menu->undoBtn));
  EXPECT_TRUE(interactable(menu->redoBtn));
  Click("redoBtn");
  EXPECT_EQ(PlacedCount(), 1);
  EXPECT_TRUE(interactable(menu->undoBtn));
}

TEST_F(PlannerMenuTest, TheUndoHistoryAnswersToTheBoundUndoAndRedoKeys) {
  ClickWorld({4, 4});
  ASSERT_EQ(PlacedCount(), 1);
  // The same key is tried before and after it is bound, so the later undo comes from the binding
  // and not from the key itself.
  PressKey(KeyCode::U);
  EXPECT_EQ(PlacedCount(), 1) << "unbound by default";
  record->undo = KeyCode::U;
  record->redo = KeyCode::I;
  PressKey(KeyCode::U);
  EXPECT_EQ(PlacedCount(), 0);
  PressKey(KeyCode::I);
  EXPECT_EQ(PlacedCount(), 1);
}

}  // namespace
}  // namespace tools::testing
