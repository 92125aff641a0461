// Rebinding a hot key from the settings panel: the label while waiting,
// the captured key, the stored preference, and the labels of the next run.
#include "platform/services/player_prefs.h"
#include "tools/planner_menu_fixture.h"

namespace tools::testing {
namespace {

using platform::PlayerPrefs;

// Starts every test with the settings panel open, since the binding buttons are clicked there.
class AssignmentTest : public PlannerMenuTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the lines after it already use `menu`.
    PlannerMenuTest::SetUp();
    menu->Menu();
    menu->Settings();
    Step();
  }
  // Takes the binding's name, such as "zoomIn", not that of its button or label. The lookup is
  // dereferenced unchecked, so the name must be in the table.
  std::string LabelText(const char* name) { return menu->LabelFor(*FindBinding(name))->text; }
};

TEST_F(AssignmentTest, EveryLabelShowsItsBindingsKeyAtStartUp) {
  const KeyBindings defaults = DefaultBindings();
  for (const BindingInfo& binding : BindingTable()) {
    SCOPED_TRACE(binding.name);
    platform::Text* label = menu->LabelFor(binding).get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject().name(), binding.labelName);
    // `key` is a pointer to a member, so one table row can read its key out of any KeyBindings
    // record, here the defaults.
    EXPECT_EQ(label->text, platform::KeyCodeName(defaults.*binding.key));
  }
  EXPECT_EQ(LabelText("move"), "M");
  EXPECT_EQ(LabelText("undo"), "None");
}

TEST_F(AssignmentTest, RebindingZoomInToZIsKeptForTheNextRun) {
  Click("zoomInBinding");
  EXPECT_TRUE(menu->waitingForKey);
  EXPECT_EQ(LabelText("zoomIn"), "...");
  PressKey(KeyCode::Z);
  EXPECT_FALSE(menu->waitingForKey);
  EXPECT_EQ(menu->newKey, KeyCode::Z);
  EXPECT_EQ(LabelText("zoomIn"), "Z");
  EXPECT_EQ(record->zoomIn, KeyCode::Z);
  EXPECT_EQ(PlayerPrefs::GetString("zoomInKey"), "Z");
  // Only the binding that changed is stored; the others go on using their defaults.
  EXPECT_FALSE(PlayerPrefs::HasKey("zoomOutKey"));

  // The new run has only the stored preference to learn the key from, which proves that it was
  // written and is read back.
  Restart();
  ASSERT_NE(Hotkeys::hotkeys, nullptr);
  EXPECT_EQ(Hotkeys::hotkeys->zoomIn, KeyCode::Z);
  EXPECT_EQ(LabelText("zoomIn"), "Z");
  EXPECT_EQ(LabelText("zoomOut"), "Minus");
}

TEST_F(AssignmentTest, ASecondBindingClickedWhileWaitingStartsNothing) {
  Click("zoomInBinding");
  // The wait belongs to the first binding until a key arrives, so K below goes to zoomIn and move
  // keeps both its label and its key.
  Click("moveHoldBinding");
  EXPECT_TRUE(menu->waitingForKey);
  EXPECT_EQ(LabelText("move"), "M");
  PressKey(KeyCode::K);
  EXPECT_EQ(record->zoomIn, KeyCode::K);
  EXPECT_EQ(record->move, KeyCode::M);
  EXPECT_EQ(LabelText("zoomIn"), "K");
  EXPECT_EQ(LabelText("move"), "M");
  EXPECT_FALSE(PlayerPrefs::HasKey("moveKey"));
}

TEST_F(AssignmentTest, AnUnknownNameKeepsTheWaitingLabelAndChangesNothing) {
  platform::Text* label = menu->zoomIn.get();
  menu->ChangeText(label);
  // Names are matched with their case, so "ZoomIn" finds no binding. The key press still ends the
  // wait, but nothing is assigned and nobody restores the label.
  menu->StartAssignment("ZoomIn");
  EXPECT_EQ(label->text, "...");
  PressKey(KeyCode::Z);
  EXPECT_FALSE(menu->waitingForKey);
  EXPECT_EQ(label->text, "...");
  EXPECT_EQ(record->zoomIn, KeyCode::Equals);
  EXPECT_FALSE(PlayerPrefs::HasKey("zoomInKey"));
  menu->StartAssignment("zoomIn");
  EXPECT_TRUE(menu->waitingForKey) << "the wait is over, a new one may start";
}

TEST_F(AssignmentTest, ClicksDoNotEndTheWaitOnlyAKeyDoes) {
  Click("renderBinding");
  // Neither a mouse click nor passing frames may count as the awaited key.
  ClickScreen(CentreOf("hint"));
  Step(5);
  EXPECT_TRUE(menu->waitingForKey);
  EXPECT_EQ(LabelText("render"), "...");
  PressKey(KeyCode::F9);
  EXPECT_EQ(LabelText("render"), "F9");
  EXPECT_EQ(record->render, KeyCode::F9);
}

TEST_F(AssignmentTest, AKeySeenBeforeTheAssignmentBeganDoesNotEndIt) {
  PressKey(KeyCode::A);
  // The menu still holds the event of the A key. Without this check the test could pass with no
  // old event there to be mistaken for the answer.
  ASSERT_TRUE(menu->keyEvent && menu->keyEvent->isKey());
  menu->ChangeText(menu->redo.get());
  menu->StartAssignment("redo");
  // Three frames give the old event time to be taken wrongly; only the fresh Y may be.
  Step(3);
  EXPECT_TRUE(menu->waitingForKey);
  PressKey(KeyCode::Y);
  EXPECT_EQ(record->redo, KeyCode::Y);
}

TEST_F(AssignmentTest, EscapeCancelsTheRebindingAndLeavesThePanelOpen) {
  Click("statsKeyBinding");
  ASSERT_EQ(LabelText("stats"), "...");
  // One Escape must not do two jobs: this one restores the label and stores nothing, and only the
  // second reaches the panel.
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(menu->waitingForKey);
  EXPECT_EQ(record->stats, KeyCode::S);
  EXPECT_EQ(LabelText("stats"), "S");
  EXPECT_FALSE(PlayerPrefs::HasKey("statsKey"));
  EXPECT_TRUE(Shown(menu->settingsPanel)) << "the Escape was the rebinding's";
  EXPECT_EQ(menu->bindingNote->text, "Statistics keeps its key");
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(Shown(menu->settingsPanel)) << "the next Escape closes the panel";
}

TEST_F(AssignmentTest, AKeyBoundElsewhereIsNamedAndResetKeysBringsBackTheDefaults) {
  struct Case {
    const char* binding;
    KeyCode key;
    std::string note;
  };
  // The order matters, as each case builds on the keys left by the one before. Undo takes G first,
  // so when redo takes it later the note lists both Undo and Show grid. The empty note between
  // them shows that an old warning is cleared.
  const Case cases[] = {
      {"undoBinding", KeyCode::G, "G is also Show grid: both will act"},
      {"redoBinding", KeyCode::F9, ""},
      {"redoBinding", KeyCode::G, "G is also Undo, Show grid: both will act"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Click(c.binding);
    PressKey(c.key);
    EXPECT_EQ(menu->bindingNote->text, c.note);
  }
  Click("resetKeysBtn");
  EXPECT_EQ(record->undo, KeyCode::None);
  EXPECT_EQ(record->redo, KeyCode::None);
  EXPECT_EQ(record->gridToggle, KeyCode::G);
  EXPECT_EQ(LabelText("undo"), "None");
  EXPECT_EQ(PlayerPrefs::GetString("undoKey"), "None") << "the defaults are kept for the next run too";
}

TEST_F(AssignmentTest, TwoBindingsMayShareAKeyAndBothAct) {
  Click("undoBinding");
  PressKey(KeyCode::N);
  ASSERT_EQ(record->undo, KeyCode::N);
  // Set directly on the record, so that move and undo share N without a second pass through the
  // panel.
  record->move = KeyCode::N;
  // Settings and menu are closed first so that the click reaches the world and places an item for
  // undo to remove.
  menu->CloseSettings();
  menu->Resume();
  Step();
  ClickWorld({6, 6});
  ASSERT_EQ(PlacedCount(), 1);
  // One press has two visible effects: move mode goes on and the placed item is undone.
  PressKey(KeyCode::N);
  EXPECT_TRUE(menu->move);
  EXPECT_EQ(PlacedCount(), 0);
}

TEST_F(AssignmentTest, OfTwoMenuShortcutsOnOneKeyOnlyTheFirstActsInAFrame) {
  Click("gridToggleBinding");
  PressKey(KeyCode::M);
  ASSERT_EQ(record->gridToggle, KeyCode::M);
  // The key that is assigned also acts as what it already was: move mode.
  EXPECT_TRUE(menu->move);
  // The second press switches move mode off again, while the grid stays shown because its toggle,
  // on the same key, did not act.
  PressKey(KeyCode::M);
  EXPECT_FALSE(menu->move);
  EXPECT_TRUE(grid->activeSelf());
}

class PhonePlannerMenuTest : public PlannerMenuTest {
 protected:
  // Set in the constructor, which runs before SetUp, so the platform is already Android when the
  // fixture is set up.
  PhonePlannerMenuTest() { platform::Application::SetPlatformForTesting(platform::Platform::Android); }
};

TEST_F(PhonePlannerMenuTest, KeyBindingsAreADesktopFeature) {
  menu->Menu();
  Step();
  EXPECT_FALSE(menu->settingsBtn->gameObject().activeSelf());
  EXPECT_TRUE(menu->helpBtn->gameObject().activeSelf());
}

}  // namespace
}  // namespace tools::testing
