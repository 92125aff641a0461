// The statistics panel's materials list: rows with pictures and counts, the
// sort toggle, the total, the empty world, copying the list as shown, and
// finding a material's cells in the world.
#include "placement/layers.h"
#include "platform/services/clipboard.h"
#include "platform/ui/image.h"
#include "tools/materials_finder.h"
#include "tools/planner_menu_fixture.h"

namespace tools::testing {
namespace {

// The defaulted comparison lets a test compare a whole list of rows with one EXPECT_EQ, order
// included.
struct Row {
  std::string name;
  std::string count;
  bool hasIcon = false;
  bool operator==(const Row&) const = default;
};

class StatsPanelTest : public PlannerMenuTest {
 protected:
  // The rows as laid out, top first.
  std::vector<Row> Rows() {
    // Positions are read from the screen rectangles below, so pending layout work has to be done
    // first.
    platform::Canvas::RebuildLayouts();
    std::vector<std::pair<float, Row>> found;
    const platform::Transform& rows = menu->statsRows->transform();
    for (int i = 0; i < rows.childCount(); ++i) {
      const GameObject& row = rows.GetChild(i)->gameObject();
      // A row marked for destruction stays a child until it is really removed. Counting it would
      // mix rows of an earlier list into the present one.
      if (row.destroyPending()) continue;
      // A row without an icon object, or with one whose image has no sprite, is reported as having
      // no picture.
      const platform::Transform* icon = row.transform().Find("Icon");
      Row shown{row.transform().Find("Text")->gameObject().GetComponent<platform::Text>()->text,
                row.transform().Find("count")->gameObject().GetComponent<platform::Text>()->text,
                icon && icon->gameObject().GetComponent<platform::Image>()->sprite != nullptr};
      found.emplace_back(row.GetComponent<platform::RectTransform>()->ScreenRect().y, shown);
    }
    // Screen y grows upwards, so the largest y is the top row. Child order is not relied on; the
    // list is what the user sees.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Row> out;
    for (auto& [y, row] : found) out.push_back(row);
    return out;
  }
  MaterialsFinder& finder() { return *menu->finder.get(); }
};

// Stone is placed both before and after the soil, so its two items must be gathered into one row.
// Twelve soil blocks then lead over two stones although a stone came first, and 12 + 2 gives the
// total of 14.
TEST_F(StatsPanelTest, EveryMaterialHasARowWithItsPictureAndCountMostFirstAndATotal) {
  PlaceItem("Stone", {-20, 5});
  for (int x = 0; x < 12; ++x) PlaceItem("Soil Block", {float(x), 0});
  PlaceItem("Stone", {1, 1});
  Click("statsBtn");
  EXPECT_EQ(Rows(), (std::vector<Row>{{"Soil Block", "12", true}, {"Stone", "2", true}}));
  EXPECT_EQ(menu->txt->text, "Total: 14");
  EXPECT_TRUE(menu->copyBtn->interactable());
  EXPECT_TRUE(menu->stats.empty());
}

// By count Soil Block leads with 2 against 1, and by name it leads because "Soil" sorts before
// "Stone".
TEST_F(StatsPanelTest, TheSortButtonSwitchesBetweenCountAndName) {
  PlaceItem("Stone", {0, 0});
  PlaceItem("Soil Block", {1, 0});
  PlaceItem("Soil Block", {2, 0});
  Click("statsBtn");
  EXPECT_EQ(menu->sortText->text, "Sort: count");
  Click("sortBtn");
  EXPECT_EQ(menu->sortText->text, "Sort: name");
  Step();
  EXPECT_EQ(Rows(), (std::vector<Row>{{"Soil Block", "2", true}, {"Stone", "1", true}}));
  // A known text on the clipboard first, so the list found there afterwards must come from this
  // click.
  platform::Clipboard::SetText("before");
  Click("copyBtn");
  EXPECT_EQ(platform::Clipboard::GetText(), " \u2022 Soil Block x 2\n \u2022 Stone x 1\nTotal: 3");
  Click("sortBtn");
  Step();
  EXPECT_EQ(menu->sortText->text, "Sort: count");
  EXPECT_TRUE(Shown(menu->statsPanel)) << "sorting keeps the panel open";
}

TEST_F(StatsPanelTest, AnEmptyWorldSaysSoAndCannotBeCopiedUntilSomethingIsPlaced) {
  Click("statsBtn");
  EXPECT_EQ(menu->txt->text, "Place some items down first before using this.");
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(menu->copyBtn->interactable());
  // The panel is closed before the world is clicked, so the click meets the grid and not the
  // panel. The item placed is the one in hand from the start, which the row below shows to be Soil
  // Block.
  Click("closeStats");
  ClickWorld({0, 0});
  ASSERT_EQ(PlacedCount(), 1);
  Click("statsBtn");
  EXPECT_EQ(menu->txt->text, "Total: 1");
  EXPECT_EQ(Rows(), (std::vector<Row>{{"Soil Block", "1", true}}));
  EXPECT_TRUE(menu->copyBtn->interactable());
}

// The first call opens the panel with one stone counted. The second closes it and still has to
// count, so the hidden text reads 2.
TEST_F(StatsPanelTest, ClosingThePanelCountsAgainAsTheToggleDoes) {
  PlaceItem("Stone", {0, 0});
  menu->Stats();
  PlaceItem("Stone", {1, 0});
  menu->Stats();
  EXPECT_FALSE(Shown(menu->statsPanel));
  EXPECT_FALSE(menu->statsActive);
  EXPECT_EQ(menu->txt->text, "Total: 2");
}

TEST_F(StatsPanelTest, CopyPutsTheListAsShownOnTheClipboardAndShowsANoticeForOneSecond) {
  PlaceItem("Stone", {0, 0});
  PlaceItem("Soil Block", {1, 0});
  PlaceItem("Soil Block", {2, 0});
  Click("statsBtn");
  platform::Clipboard::SetText("before");
  Click("copyBtn");
  EXPECT_EQ(platform::Clipboard::GetText(), " \u2022 Soil Block x 2\n \u2022 Stone x 1\nTotal: 3");
  // The notice is looked up under the panel by the template's name. It is an object of its own: it
  // disappears below while the template lives on, hidden.
  platform::Transform* notice = menu->statsPanel->transform().Find("copiedTemplate");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->gameObject().activeInHierarchy());
  EXPECT_EQ(notice->gameObject().transform().Find("Text")->gameObject().GetComponent<platform::Text>()->text,
            "Copied to the clipboard");
  EXPECT_TRUE(Shown(menu->statsPanel)) << "the notice is not the panel's box";
  // At 60 frames a second, 40 frames are about 0.67 seconds and the notice is still there. The 30
  // that follow bring it to about 1.17, past its one second.
  Step(40);
  EXPECT_NE(menu->statsPanel->transform().Find("copiedTemplate"), nullptr);
  Step(30);
  EXPECT_EQ(menu->statsPanel->transform().Find("copiedTemplate"), nullptr);
  EXPECT_FALSE(menu->copiedTemplate->activeSelf()) << "the template itself stays hidden";
}

TEST_F(StatsPanelTest, ClickingARowFramesEveryCellOfItsItemOutsidePicturesAndNextMovesTheView) {
  // The cells are in no sorted order, so the checks below also show that frames and view follow
  // the order of placing.
  const std::vector<Vector2> cells = {{-5, 3}, {7, -2}, {0, 9}};
  for (Vector2 cell : cells) PlaceItem("Stone", cell);
  // A different item in the same world: three frames, not four, show that the finder picks by
  // name.
  PlaceItem("Soil Block", {2, 2});
  Click("statsBtn");
  Step();
  Click("stat Stone");
  EXPECT_FALSE(Shown(menu->statsPanel)) << "the panel makes way for the world";
  ASSERT_TRUE(finder().shown());
  ASSERT_EQ(finder().frames().size(), cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const GameObject& frame = *finder().frames()[i].get();
    EXPECT_EQ(frame.transform().position().xy(), cells[i]);
    EXPECT_FALSE(placement::PictureLayers().Contains(frame.layer())) << "a tool's overlay, never in a picture";
  }
  EXPECT_TRUE(platform::SceneLookup::AnyActive(*engine, "findBar"));
  // Both lambdas read the live objects at each call, so one pair serves every step of the walk.
  const auto view = [this] { return camera->transform().position().xy(); };
  const auto where = [this] { return menu->finder->findText->text; };
  EXPECT_EQ(view(), cells[0]);
  EXPECT_EQ(where(), "Stone: 1 of 3");
  Click("nextBtn");
  EXPECT_EQ(view(), cells[1]);
  EXPECT_EQ(where(), "Stone: 2 of 3");
  // Two clicks from cell 2 of 3: the first goes to 3, the second wraps round to 1.
  Click("nextBtn");
  Click("nextBtn");
  EXPECT_EQ(view(), cells[0]) << "after the last cell, the first again";
  Click("doneBtn");
  Step();
  EXPECT_FALSE(finder().shown());
  EXPECT_FALSE(platform::SceneLookup::AnyActive(*engine, "findBar"));
  // Looks for the frames by name in the scene, since the finder could call itself hidden and still
  // leave objects behind.
  EXPECT_EQ(GameObject::Find("Material Frame"), nullptr);
}

// One press of Escape does one thing. The first is used up by the finder and must leave the menu
// closed; the second, with no frames left, opens it.
TEST_F(StatsPanelTest, EscapeTakesTheFramesAwayBeforeItOpensTheMenu) {
  PlaceItem("Stone", {0, 0});
  Click("statsBtn");
  Step();
  Click("stat Stone");
  ASSERT_TRUE(finder().shown());
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(finder().shown());
  EXPECT_FALSE(Shown(menu->menuPanel));
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(Shown(menu->menuPanel));
}

}  // namespace
}  // namespace tools::testing
