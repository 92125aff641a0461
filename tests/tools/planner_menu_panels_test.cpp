// The menu, help, settings and statistics panels: the buttons that open and
// close them, Escape, and presses outside a panel's box.
#include <cctype>

#include "tools/planner_menu_fixture.h"

namespace tools::testing {
namespace {

// Takes the panel's first child as its box and returns that child's screen rectangle, so the box
// has to stay child 0 and carry a RectTransform.
platform::Rect BoxRect(const GameObject& panel) {
  return panel.transform().GetChild(0)->gameObject().GetComponent<platform::RectTransform>()->ScreenRect();
}

TEST_F(PlannerMenuTest, PanelsStartHiddenAndTheirButtonsOpenAndCloseThem) {
  for (auto* panel : {&menu->menuPanel, &menu->helpPanel, &menu->settingsPanel, &menu->statsPanel, &menu->loading})
    EXPECT_FALSE(Shown(*panel));
  Click("menuBtn");
  EXPECT_TRUE(Shown(menu->menuPanel));
  EXPECT_TRUE(menu->menuActive);
  Click("helpBtn");
  EXPECT_TRUE(Shown(menu->helpPanel));
  Click("helpCloseBtn");
  EXPECT_FALSE(Shown(menu->helpPanel));
  EXPECT_TRUE(Shown(menu->menuPanel));
  Click("settingsBtn");
  EXPECT_TRUE(Shown(menu->settingsPanel));
  Click("settingsCloseBtn");
  EXPECT_FALSE(Shown(menu->settingsPanel));
  Click("resumeBtn");
  EXPECT_FALSE(Shown(menu->menuPanel));
  EXPECT_FALSE(menu->menuActive);
  Click("statsBtn");
  EXPECT_TRUE(Shown(menu->statsPanel));
  EXPECT_TRUE(menu->statsActive);
  Click("closeStats");
  EXPECT_FALSE(Shown(menu->statsPanel));
  EXPECT_FALSE(menu->statsActive);
}

// One row of the table below: what is opened before the key press and what has to be shown after
// it. The results for the menu and the statistics are checked against menuActive and statsActive
// too, so flag and panel have to agree.
struct EscapeCase {
  const char* what;
  bool menu, help, settings, stats;  // shown before Escape
  bool menuAfter, helpAfter, settingsAfter, statsAfter;
};

class EscapeTest : public PlannerMenuTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, ClosesTheRightPanel) {
  const EscapeCase& c = GetParam();
  // Direct calls let a row combine panels freely; a button press outside an open panel's box would
  // close that panel.
  if (c.menu) menu->Menu();
  if (c.help) menu->Help();
  if (c.settings) menu->Settings();
  if (c.stats) menu->Stats();
  PressKey(KeyCode::Escape);
  EXPECT_EQ(Shown(menu->menuPanel), c.menuAfter);
  EXPECT_EQ(menu->menuActive, c.menuAfter);
  EXPECT_EQ(Shown(menu->helpPanel), c.helpAfter);
  EXPECT_EQ(Shown(menu->settingsPanel), c.settingsAfter);
  EXPECT_EQ(Shown(menu->statsPanel), c.statsAfter);
  EXPECT_EQ(menu->statsActive, c.statsAfter);
}

// Help or settings alone closes and leaves the menu. Shown together they both stay, and Escape
// then closes the statistics if they are up as well. With help and the statistics shown, help goes
// first and the statistics stay.
INSTANTIATE_TEST_SUITE_P(
    PlannerMenu, EscapeTest,
    ::testing::Values(
        EscapeCase{"nothing shown opens the menu", false, false, false, false, true, false, false, false},
        EscapeCase{"the menu alone closes", true, false, false, false, false, false, false, false},
        EscapeCase{"help closes", true, true, false, false, true, false, false, false},
        EscapeCase{"settings close", true, false, true, false, true, false, false, false},
        EscapeCase{"help and settings: nothing", true, true, true, false, true, true, true, false},
        EscapeCase{"help, settings and stats: stats close", true, true, true, true, true, true, true, false},
        EscapeCase{"stats alone close", false, false, false, true, false, false, false, false},
        EscapeCase{"help before stats", true, true, false, true, true, false, false, true},
        EscapeCase{"stats stay while the menu would toggle", true, false, false, true, true, false, false, false}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores here, so "help closes" becomes
      // "help_closes". Two rows whose texts end up equal this way would clash.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(PlannerMenuTest, APressOnAPanelsBoxKeepsItAndAPressElsewhereClosesIt) {
  menu->Stats();
  Step();
  ClickScreen(CentreOf("statsList"));
  EXPECT_TRUE(Shown(menu->statsPanel));
  EXPECT_TRUE(menu->statsActive);
  ClickScreen({5, 400});
  EXPECT_FALSE(Shown(menu->statsPanel));
  EXPECT_FALSE(menu->statsActive);
}

TEST_F(PlannerMenuTest, APressOnTheToolBarClosesThePanelAndTheButtonStillActs) {
  menu->Stats();
  Step();
  ASSERT_FALSE(menu->move);
  // The tool bar lies outside the panel's box, so this one press has two effects: it closes the
  // statistics and still turns move mode on. If closing used the press up, move would stay false.
  Click("moveBtn");
  EXPECT_FALSE(Shown(menu->statsPanel));
  EXPECT_FALSE(menu->statsActive);
  EXPECT_TRUE(menu->move);
}

TEST_F(PlannerMenuTest, APressOutsideHelpClosesHelpButLeavesTheMenuOpen) {
  Click("menuBtn");
  Click("helpBtn");
  // The point misses both boxes, yet the first press closes help alone; it takes the second press
  // at the same place to close the menu.
  ClickScreen({5, 5});
  EXPECT_FALSE(Shown(menu->helpPanel));
  EXPECT_TRUE(Shown(menu->menuPanel));
  ClickScreen({5, 5});
  EXPECT_FALSE(Shown(menu->menuPanel));
  EXPECT_FALSE(menu->menuActive);
}

TEST_F(PlannerMenuTest, WithHelpAndSettingsShownAPressClosesEachWhoseBoxMissesIt) {
  menu->Menu();
  menu->Help();
  menu->Settings();
  Step();
  const platform::Rect settingsBox = BoxRect(*menu->settingsPanel);
  const platform::Rect helpBox = BoxRect(*menu->helpPanel);
  // A point 4 units inside the left edge of the settings box, at half its height. It works only
  // while the help box does not reach that far left, which the two assertions check first.
  const Vector2 besideHelp{settingsBox.x + 4, settingsBox.center().y};
  ASSERT_TRUE(settingsBox.Contains(besideHelp));
  ASSERT_FALSE(helpBox.Contains(besideHelp));
  ClickScreen(besideHelp);
  EXPECT_TRUE(Shown(menu->settingsPanel));
  EXPECT_FALSE(Shown(menu->helpPanel));
  EXPECT_TRUE(Shown(menu->menuPanel));
  EXPECT_TRUE(menu->menuActive);
}

}  // namespace
}  // namespace tools::testing
