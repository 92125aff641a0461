// The statistics panel: the count of the placed items, the empty world, and
// copying the list.
#include "platform/services/clipboard.h"
#include "tools/planner_menu_fixture.h"

namespace tools::testing {
namespace {

TEST_F(PlannerMenuTest, TwelveSoilBlocksShowOneLine) {
  for (int x = 0; x < 12; ++x) PlaceItem("Soil Block", {float(x), 0});
  Click("statsBtn");
  EXPECT_EQ(menu->txt->text, " \u2022 Soil Block x 12");
  EXPECT_TRUE(menu->copyBtn->interactable());
  // Both containers are empty again although the panel is open, so the finished list has to be
  // read from txt.
  EXPECT_TRUE(menu->stats.empty());
  EXPECT_TRUE(menu->fullStats.empty());
}

TEST_F(PlannerMenuTest, ItemsAreListedInOrderOfFirstAppearanceWithTheirGlowPictures) {
  PlaceItem("Soil Block", {10, 10});
  PlaceItem("Stone", {-20, 5});
  PlaceItem("Soil Block", {-30, -20});
  GameObject* lamp = PlaceItem("Stone", {1, 1});
  // The glow is a child of the second stone, not of the placement root, and still gets a line of
  // its own. It is met last, after soil, stone, soil and stone, so it ends the list.
  GameObject::Create("Sun Glow", &lamp->transform());
  menu->Stats();
  EXPECT_EQ(menu->txt->text, " \u2022 Soil Block x 2\n \u2022 Stone x 2\n \u2022 Sun Glow x 1");
}

TEST_F(PlannerMenuTest, AnEmptyWorldSaysSoAndCannotBeCopiedUntilSomethingIsPlaced) {
  Click("statsBtn");
  EXPECT_EQ(menu->txt->text, "Place some items down first before using this.");
  EXPECT_FALSE(menu->copyBtn->interactable());
  // The panel is closed before the world is clicked, because a press outside its box would be
  // spent on closing it. Reopening then takes a new count.
  Click("closeStats");
  ClickWorld({0, 0});
  ASSERT_EQ(PlacedCount(), 1);
  Click("statsBtn");
  EXPECT_EQ(menu->txt->text, " \u2022 Soil Block x 1");
  EXPECT_TRUE(menu->copyBtn->interactable());
}

TEST_F(PlannerMenuTest, ClosingThePanelCountsAgainAsTheToggleDoes) {
  PlaceItem("Stone", {0, 0});
  menu->Stats();
  PlaceItem("Stone", {1, 0});
  // This second call closes the panel, yet it still rewrites the text: the first count saw one
  // stone, this one sees two.
  menu->Stats();
  EXPECT_FALSE(Shown(menu->statsPanel));
  EXPECT_FALSE(menu->statsActive);
  EXPECT_EQ(menu->txt->text, " \u2022 Stone x 2");
}

TEST_F(PlannerMenuTest, CopyPutsTheListOnTheClipboardAndShowsANoticeForOneSecond) {
  PlaceItem("Stone", {0, 0});
  PlaceItem("Soil Block", {1, 0});
  Click("statsBtn");
  // Puts a different text on the clipboard first, so that the match below can come only from the
  // copy button.
  platform::Clipboard::SetText("before");
  Click("copyBtn");
  EXPECT_EQ(platform::Clipboard::GetText(), " \u2022 Stone x 1\n \u2022 Soil Block x 1");
  platform::Transform* notice = menu->statsPanel->transform().Find("copiedTemplate");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->gameObject().activeInHierarchy());
  EXPECT_EQ(notice->gameObject().transform().Find("Text")->gameObject().GetComponent<platform::Text>()->text,
            "Copied to the clipboard");
  EXPECT_TRUE(Shown(menu->statsPanel)) << "the notice is not the panel's box";
  // At 60 frames a second, 40 frames are about 0.67 s and the 70 reached below about 1.17 s, one
  // on each side of the notice's second.
  Step(40);
  EXPECT_NE(menu->statsPanel->transform().Find("copiedTemplate"), nullptr);
  Step(30);
  EXPECT_EQ(menu->statsPanel->transform().Find("copiedTemplate"), nullptr);
  EXPECT_FALSE(menu->copiedTemplate->activeSelf()) << "the template itself stays hidden";
}

}  // namespace
}  // namespace tools::testing
