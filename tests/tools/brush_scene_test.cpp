/*
 * Plays brush strokes in the real planner scene and checks the markers, the previews, the placed
 * items and the undo steps they lead to. A stroke has a fixed order: brushBtn switches the mode
 * on, two clicks on cells set the corners, a shape button draws previews, and acceptBtn clears the
 * rectangle and places the hand items as one undo step. Accepting a whole stroke switches the mode
 * off, so the next one starts with the button again. Previews hang under the brush and placed
 * items under the placement root, and the helpers search these two lists of children separately.
 */
#include "tools/brush.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "placement/block_system.h"
#include "placement/build_system.h"
#include "placement/category.h"
#include "placement/grid.h"
#include "placement/placed_item.h"
#include "placement/undo_redo.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"
#include "support/planner_scene.h"

namespace tools {
namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;
using storage::ItemType;

// The scene owns the objects behind the raw pointers; the fixture only looks them up once the
// scene is loaded. The tests mix real clicks with direct looks at the brush's fields.
class BrushTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::OpenPlannerScene(engine, ui);
    brush = GameObject::Find("Brush")->GetComponent<Brush>();
    root = GameObject::Find(placement::kPlacementRootName);
    build = root->GetComponent<placement::BuildSystem>();
    undo = root->GetComponent<placement::UndoRedo>();
  }
  // The platform is set for the whole process, so a test that plays a phone would otherwise change
  // the tests after it.
  void TearDown() override { platform::Application::ResetPlatformForTesting(); }

  // Cells are one world unit wide with their centres on whole numbers, so a cell's coordinates are
  // also the world point to aim at. The camera is asked each time, as the answer depends on where
  // it stands.
  Vector2 ScreenOf(Vector2 cell) {
    Vector3 p = platform::Camera::main()->WorldToScreenPoint({cell.x, cell.y, 0});
    return {p.x, p.y};
  }
  void ClickCell(Vector2 cell) { ui.ClickAt(ScreenOf(cell)); }
  // The button is a switch: called while the mode is on, this would turn it off and the assertion
  // would fail.
  void BrushOn() {
    ui.Click("brushBtn");
    ASSERT_TRUE(brush->brush);
  }
  // Sets corner 1 and then corner 2 only if corner 1 is next. The brush alternates between them,
  // and a reset does not start the turn anew.
  void Corners(Vector2 a, Vector2 b) {
    ClickCell(a);
    ClickCell(b);
  }
  // Gives the hand a new record instead of changing the old one, so whatever still shares the old
  // record keeps its name and picture.
  void Hand(const std::string& name, ItemType type) {
    build->item = std::make_shared<placement::Items>(
        placement::Items{name, placement::FindItemSprite(name, type), type, placement::CategoryOf(type).ZIndex});
  }
  // Puts an item under the root without a click, so the scene can be prepared whatever the hand
  // holds and whether or not the brush is on.
  void Put(const std::string& name, ItemType type, Vector2 cell) {
    auto record = std::make_shared<placement::Items>(
        placement::Items{name, placement::FindItemSprite(name, type), type, placement::CategoryOf(type).ZIndex});
    placement::CreatePlacedItem(root->transform(), record, record->sprite, {cell.x, cell.y, 0});
  }

  // Gives the previews in the order they were made. The pointers are good only until the next
  // redraw, which replaces the objects, so tests call this again after each change.
  std::vector<GameObject*> Previews() const {
    std::vector<GameObject*> previews;
    auto& t = brush->transform();
    for (int i = 0; i < t.childCount(); ++i) {
      GameObject& child = t.GetChild(i)->gameObject();
      // An object marked for destruction can still be among the children; without this check a
      // redraw would count old and new previews together.
      if (!child.destroyPending() && child.name().starts_with("Temp")) previews.push_back(&child);
    }
    return previews;
  }
  // The placed items standing on a cell, in the order of the root's children.
  std::vector<std::string> NamesAt(Vector2 cell) const {
    std::vector<std::string> names;
    auto& t = root->transform();
    for (int i = 0; i < t.childCount(); ++i) {
      GameObject& object = t.GetChild(i)->gameObject();
      // Only children with a BlockSystem are placed items; others under the root are passed over.
      if (!object.destroyPending() && object.GetComponent<placement::BlockSystem>() &&
          placement::SameCell(object.transform().position(), {cell.x, cell.y, 0}))
        names.push_back(object.name());
    }
    return names;
  }
  // Counts the root's children by name, with or without a BlockSystem. Comparing two counts shows
  // whether an undo brought back the same items, though not where they stand.
  std::map<std::string, int> Census() const {
    std::map<std::string, int> counts;
    auto& t = root->transform();
    for (int i = 0; i < t.childCount(); ++i) {
      GameObject& object = t.GetChild(i)->gameObject();
      if (!object.destroyPending()) ++counts[object.name()];
    }
    return counts;
  }

  // The order of these members matters: the home is there before the engine starts and outlives
  // it, and the driver keeps a reference to the engine.
  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
  Brush* brush = nullptr;
  GameObject* root = nullptr;
  placement::BuildSystem* build = nullptr;
  placement::UndoRedo* undo = nullptr;
};

TEST_F(BrushTest, ButtonSwitchesBrushModeAndPausesSinglePlacement) {
  EXPECT_FALSE(ui.Active("brushSettings"));
  BrushOn();
  ui.Frames(1);
  EXPECT_TRUE(ui.Active("brushSettings"));
  auto* button = ui.Find("brushBtn")->GetComponent<platform::Button>();
  EXPECT_EQ(button->colors.normalColor, brush->btnPressed);
  EXPECT_EQ(button->colors.selectedColor, brush->btnPressed);
  // The template belongs to single placement, so its absence shows that no block waits to be
  // placed by a click.
  EXPECT_EQ(GameObject::Find(placement::kBlockTemplateName), nullptr);

  ClickCell({2, 2});
  EXPECT_TRUE(NamesAt({2, 2}).empty()) << "a click sets a corner and places nothing";
  EXPECT_NE(GameObject::Find(kCorner1Name), nullptr);

  // The second press of the same button leaves the mode with a corner set and nothing accepted.
  ui.Click("brushBtn");
  ui.Frames(1);
  EXPECT_FALSE(brush->brush);
  EXPECT_FALSE(ui.Active("brushSettings"));
  EXPECT_EQ(brush->transform().childCount(), 0) << "switching off discards the stroke";
  EXPECT_EQ(GameObject::Find(kPointerMarkerName), nullptr);
  EXPECT_EQ(button->colors.normalColor, brush->btnNormal);
}

TEST_F(BrushTest, MarkersShowTheCornersAndTheRectangle) {
  BrushOn();
  ui.PointAt(ScreenOf({1, 1}));
  ui.Frames(1);
  GameObject* pointer = GameObject::Find(kPointerMarkerName);
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->transform().parent(), nullptr);
  auto* pointerLook = pointer->GetComponent<platform::SpriteRenderer>();
  EXPECT_EQ(pointerLook->sprite, brush->pos1Sprite);
  // The layers from back to front are the rectangle at 17, the previews at 18, the corners at 19
  // and the pointer at 20, so the pointer is not hidden by the rest.
  EXPECT_EQ(pointerLook->sortingOrder, 20);
  EXPECT_FLOAT_EQ(pointerLook->color.a, 0.5f);

  Corners({0, 0}, {3, 2});
  ui.Frames(1);
  EXPECT_EQ(pointerLook->sprite, brush->pos1Sprite) << "two corners set: corner 1 is next again";
  GameObject* first = GameObject::Find(kCorner1Name);
  GameObject* second = GameObject::Find(kCorner2Name);
  GameObject* area = GameObject::Find(kHighlightName);
  ASSERT_TRUE(first && second && area);
  EXPECT_EQ(first->GetComponent<platform::SpriteRenderer>()->sortingOrder, 19);
  EXPECT_EQ(second->transform().position(), Vector3(3, 2, 0));
  // Both corner cells belong to the rectangle: 3 - 0 + 1 = 4 wide and 2 - 0 + 1 = 3 high. Its
  // middle is (1.5, 1), halfway between the corners' centres.
  EXPECT_EQ(area->transform().localScale(), Vector3(4, 3, 1));
  EXPECT_EQ(area->transform().position(), Vector3(1.5f, 1, 0));
  auto* areaLook = area->GetComponent<platform::SpriteRenderer>();
  EXPECT_EQ(areaLook->sortingOrder, 17);
  EXPECT_FLOAT_EQ(areaLook->color.a, 0.25f);
  EXPECT_EQ(brush->minPos, Vector2(0, 0));
  EXPECT_EQ(brush->maxPos, Vector2(3, 2));
}

TEST_F(BrushTest, AClickOnTheOtherCornersCellIsIgnored) {
  BrushOn();
  Corners({4, 4}, {4, 4});
  EXPECT_EQ(GameObject::Find(kCorner2Name), nullptr);
  // The ignored click does not use up the turn: corner 2 is still next, and the click on (0, 0)
  // sets it.
  EXPECT_FALSE(brush->isItPos1);
  ClickCell({0, 0});
  EXPECT_EQ(brush->position2, Vector2(0, 0)) << "the cell (0, 0) is a corner like any other";
  EXPECT_NE(GameObject::Find(kCorner2Name), nullptr);
}

TEST_F(BrushTest, APressThatClosesAPanelSetsNoCorner) {
  BrushOn();
  ui.Click("statsBtn");
  ASSERT_TRUE(ui.Active("statsPanel"));
  ClickCell({-28, 2});  // beside the panel's box
  EXPECT_FALSE(ui.Active("statsPanel"));
  EXPECT_EQ(GameObject::Find(kCorner1Name), nullptr);
  // The same cell as before, now with the panel closed, so the panel alone was the reason that the
  // first press set nothing.
  ClickCell({-28, 2});
  EXPECT_NE(GameObject::Find(kCorner1Name), nullptr);
}

TEST_F(BrushTest, ShapeButtonDrawsFaintPreviewsOfTheHandItem) {
  BrushOn();
  Corners({0, 0}, {3, 2});
  ui.Click("shape2");
  std::vector<GameObject*> previews = Previews();
  // The rectangle is filled: 4 columns by 3 rows make 12 previews, the first at its lower left and
  // the last at its upper right.
  ASSERT_EQ(previews.size(), 12u);
  for (GameObject* preview : previews) {
    EXPECT_EQ(preview->name(), "Temp Soil Block");
    auto* look = preview->GetComponent<platform::SpriteRenderer>();
    EXPECT_EQ(look->sprite, build->item->sprite);
    EXPECT_EQ(look->sortingOrder, 18);
    EXPECT_EQ(look->color, (platform::Color{1, 1, 1, 0.25f}));
  }
  EXPECT_EQ(previews.front()->transform().position(), Vector3(0, 0, 0));
  EXPECT_EQ(previews.back()->transform().position(), Vector3(3, 2, 0));

  ClickCell({5, 2});  // corner 1 moves: the rectangle is now 3 ... 5 by 2
  // Corner 1 now lies to the right of corner 2 at (3, 2), so the brush has to sort the two: x from
  // 3 to 5 in the single row 2 gives 3 cells.
  EXPECT_EQ(Previews().size(), 3u) << "the previews follow the corner";
}

TEST_F(BrushTest, VariantFlipsByASecondPressAndNotByTheRedraw) {
  BrushOn();
  Corners({0, 0}, {8, 5});
  ui.Click("shape4");
  EXPECT_FALSE(brush->inBetween);
  // Looks the previews up afresh at each call, since a press or a moved corner replaces them.
  auto at = [&](std::size_t i) { return Previews().at(i)->transform().position(); };
  EXPECT_EQ(at(0), Vector3(0, 0, 0));
  ui.Click("shape4");
  EXPECT_TRUE(brush->inBetween);
  EXPECT_EQ(at(0), Vector3(0, 1, 0)) << "the pattern shifts by one cell";
  EXPECT_TRUE(ui.Find("shape4")->GetComponent<platform::Button>()->interactable());

  ClickCell({1, 0});  // corner 1 moves; the redraw keeps the variant
  EXPECT_TRUE(brush->inBetween);
  EXPECT_EQ(brush->minPos, Vector2(1, 0));
  // The rectangle now begins at (1, 0) and the variant still shifts by one row, which gives (1,
  // 1). A redraw that counted as a second press would have flipped it back.
  EXPECT_EQ(at(0), Vector3(1, 1, 0));

  ui.Click("shape5");
  EXPECT_TRUE(brush->inBetween) << "a first press on another shape keeps the variant";
  ui.Click("shape2");
  ui.Click("shape2");
  EXPECT_TRUE(brush->inBetween) << "the rectangles have no variant";
}

TEST_F(BrushTest, ChosenShapeButtonLooksChosen) {
  BrushOn();
  Corners({0, 0}, {2, 2});
  ui.Click("shape3");
  // Returns a copy of the colours, so each check sees the button as it is at that moment.
  auto colors = [&](const char* name) { return ui.Find(name)->GetComponent<platform::Button>()->colors; };
  EXPECT_EQ(colors("shape3"), brush->chosenShapeColors);
  ui.Click("shape7");
  EXPECT_EQ(colors("shape7"), brush->chosenShapeColors);
  EXPECT_NE(colors("shape3"), brush->chosenShapeColors);
}

TEST_F(BrushTest, AStrokeOverThePreviousRectangleShowsNoPreviewsUntilAShapeIsPressed) {
  BrushOn();
  Corners({0, 0}, {3, 3});
  ui.Click("shape2");
  ui.Click("acceptBtn");
  ui.Frames(1);
  EXPECT_FALSE(brush->brush);

  BrushOn();
  // The same corners as in the accepted stroke, which is the one case where the last shape is not
  // drawn at once.
  Corners({0, 0}, {3, 3});
  ui.Frames(1);
  EXPECT_TRUE(Previews().empty());
  ui.Click("shape1");
  // Shape 1 is the outline: 16 cells less the 4 inside make 12. The 2 by 2 rectangle further down
  // has no inside, so its outline is all 4 cells.
  EXPECT_EQ(Previews().size(), 12u);

  ui.Click("acceptBtn");
  BrushOn();
  Corners({10, 0}, {11, 1});
  EXPECT_EQ(Previews().size(), 4u) << "another rectangle is drawn at once in the last shape";
}

TEST_F(BrushTest, AcceptReplacesTheCategoryInTheWholeRectangleAsOneUndoStep) {
  for (int x = 0; x <= 4; ++x)
    for (int y = 0; y <= 4; ++y) {
      Put("Soil Block", ItemType::Blocks, {float(x), float(y)});
      Put("Cave Background", ItemType::Backgrounds, {float(x), float(y)});
    }
  Put("Soil Block", ItemType::Blocks, {5, 0});
  ui.Frames(1);
  // Taken after a frame and before the stroke, as the state the undo has to restore.
  const auto before = Census();
  Hand("Brick Block", ItemType::Blocks);

  BrushOn();
  Corners({0, 0}, {4, 4});
  ui.Click("shape1");
  ui.Click("acceptBtn");
  ui.Frames(1);
  EXPECT_EQ(NamesAt({2, 2}), (std::vector<std::string>{"Cave Background"})) << "the interior is cleared too";
  // New items are added behind the older children, so the background that stayed comes before the
  // new block.
  EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"Cave Background", "Brick Block"}));
  EXPECT_EQ(NamesAt({5, 0}), (std::vector<std::string>{"Soil Block"})) << "outside the rectangle";
  EXPECT_EQ(Census()["Cave Background"], 25);
  // The outline of 5 by 5 cells is 25 - 9 = 16 blocks, while all 25 blocks of the same category
  // were cleared. The backgrounds are another category and stay.
  EXPECT_EQ(Census()["Brick Block"], 16);
  EXPECT_EQ(Census()["Soil Block"], 1);
  auto* placed = GameObject::Find("Brick Block");
  EXPECT_FLOAT_EQ(placed->GetComponent<platform::SpriteRenderer>()->color.a, 1);

  ASSERT_FALSE(undo->UndoEmpty());
  auto actions = undo->undoTracker().back().Actions();
  ASSERT_EQ(actions.size(), 25u + 16u);
  // The step holds the 25 removals first and the 16 placements after them, so index 24 is the last
  // removal and index 25 the first placement.
  for (std::size_t i = 0; i < actions.size(); ++i) EXPECT_EQ(actions[i].Remove(), i < 25) << i;

  undo->ActionUndo();
  ui.Frames(1);
  EXPECT_EQ(Census(), before);
  undo->ActionRedo();
  ui.Frames(1);
  EXPECT_EQ(Census()["Brick Block"], 16);
  EXPECT_EQ(Census()["Soil Block"], 1);
}

// The brush lays nothing where a click would not: the base rows, and the
// cells a prop and a block do not share.
struct BrushRuleCase {
  const char* what;
  const char* hand;
  ItemType handType;
  // When this is null, lyingType is not read.
  const char* lying;  // lies at (1, 1) before the stroke; none: nothing
  ItemType lyingType;
  Vector2 from, to;
  // The two cases that refuse nothing name (5, 5), a cell outside their rectangle, so the checks
  // of the refused cell hold there without a rule at work.
  Vector2 refused;  // a cell of the rectangle the hand item must not get
  int placed;       // hand items the stroke places
};

// GoogleTest finds this overload by the type's namespace and shows the case's words in its
// messages instead of raw bytes.
void PrintTo(const BrushRuleCase& c, std::ostream* out) { *out << c.what; }

class BrushRuleTest : public BrushTest, public testing::WithParamInterface<BrushRuleCase> {};

TEST_P(BrushRuleTest, TheStrokeLeavesOutTheCellsAClickRefuses) {
  const BrushRuleCase& c = GetParam();
  // Lies there before the brush is switched on, so the stroke meets it as an item placed earlier.
  if (c.lying) Put(c.lying, c.lyingType, {1, 1});
  ui.Frames(1);
  Hand(c.hand, c.handType);
  BrushOn();
  Corners(c.from, c.to);
  ui.Click("shape2");
  for (GameObject* preview : Previews())
    EXPECT_FALSE(placement::SameCell(preview->transform().position(), {c.refused.x, c.refused.y, 0}))
        << c.what << ": no preview where nothing will be placed";
  // Counted before accepting, which ends the stroke and takes the previews away.
  const int previews = int(Previews().size());
  ui.Click("acceptBtn");
  ui.Frames(1);
  // No case lays the hand item down beforehand, so the count by name is what the stroke placed.
  EXPECT_EQ(Census()[c.hand], c.placed) << c.what;
  EXPECT_EQ(previews, c.placed) << c.what << ": the previews showed what was placed";
  const std::vector<std::string> refusedCell = NamesAt(c.refused);
  EXPECT_EQ(std::count(refusedCell.begin(), refusedCell.end(), std::string(c.hand)), 0) << c.what;
}

// Over the lava, 6 columns by 5 rows lose 3 rows and keep 6 * 2 = 12; the background column of 4
// rows keeps 2. A 3 by 3 rectangle has 9 cells and loses one where a prop and a block would meet.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrushRuleTest,
    testing::Values(
        BrushRuleCase{"blocks over the lava", "Soil Block", ItemType::Blocks, nullptr, ItemType::Blocks, {-20, -29},
                      {-15, -25}, {-18, -28}, 6 * 2},
        BrushRuleCase{"a background over the base rows", "Cave Background", ItemType::Backgrounds, nullptr,
                      ItemType::Blocks, {0, -28}, {0, -25}, {0, -27}, 2},
        BrushRuleCase{"a prop over a block", "Wooden Door", ItemType::Props, "Soil Block", ItemType::Blocks, {0, 0},
                      {2, 2}, {1, 1}, 8},
        BrushRuleCase{"a block over a prop", "Brick Block", ItemType::Blocks, "Wooden Door", ItemType::Props, {0, 0},
                      {2, 2}, {1, 1}, 8},
        BrushRuleCase{"a block over a block, which it replaces", "Brick Block", ItemType::Blocks, "Soil Block",
                      ItemType::Blocks, {0, 0}, {2, 2}, {5, 5}, 9},
        BrushRuleCase{"a background over a block, which it lies behind", "Cave Background", ItemType::Backgrounds,
                      "Soil Block", ItemType::Blocks, {0, 0}, {2, 2}, {5, 5}, 9}));

TEST_F(BrushTest, AcceptWithoutAShapeStillClearsTheRectangle) {
  Put("Soil Block", ItemType::Blocks, {1, 1});
  ui.Frames(1);
  BrushOn();
  Corners({0, 0}, {2, 2});
  // Set on the brush itself: 0 is no shape, so accepting has nothing to lay.
  brush->lastShape = 0;
  ui.Click("acceptBtn");
  ui.Frames(1);
  EXPECT_TRUE(NamesAt({1, 1}).empty());
  // The step has one action, the removal of the block at (1, 1); empty cells add none.
  EXPECT_EQ(undo->undoTracker().back().Count(), 1);
}

TEST_F(BrushTest, AcceptWithFewerThanTwoCornersDoesNothing) {
  BrushOn();
  Corners({0, 0}, {3, 3});
  ui.Click("acceptBtn");
  // Stands inside the rectangle just accepted. Accepting again with stale corners would clear it,
  // which the checks below would notice.
  Put("Soil Block", ItemType::Blocks, {1, 1});
  ui.Frames(1);
  const int steps = undo->UndoCount();

  BrushOn();
  ui.Click("acceptBtn");
  // With one corner set, accepting is still too early and the mode stays on.
  ClickCell({8, 8});
  ui.Click("acceptBtn");
  ui.Frames(1);
  EXPECT_EQ(NamesAt({1, 1}), (std::vector<std::string>{"Soil Block"})) << "the last stroke's rectangle stays";
  EXPECT_EQ(undo->UndoCount(), steps);
  EXPECT_TRUE(brush->brush);
}

TEST_F(BrushTest, ChangingTheHandItemRepaintsThePreviewsSoAcceptPlacesOneItem) {
  BrushOn();
  Corners({0, 0}, {2, 0});
  ui.Click("shape2");
  Hand("Brick Block", ItemType::Blocks);
  ui.Frames(1);
  for (GameObject* preview : Previews()) {
    EXPECT_EQ(preview->name(), "Temp Brick Block");
    EXPECT_EQ(preview->GetComponent<platform::SpriteRenderer>()->sprite, build->item->sprite);
  }
  // A variant picture written into the hand item, and accept in the same frame.
  auto other = placement::FindItemSprite("Clay Block", ItemType::Blocks);
  // Makes sure that the two pictures differ, or the checks below could not tell which one was
  // placed.
  ASSERT_NE(other, build->item->sprite);
  build->item->sprite = other;
  // Called directly, because a click on the button would run a frame first and the previews could
  // catch up with the new picture. Accepting has to use the hand item as it is now.
  brush->OnAccept();
  ui.Frames(1);
  for (int x = 0; x <= 2; ++x) {
    GameObject* placed = nullptr;
    auto& t = root->transform();
    for (int i = 0; i < t.childCount(); ++i)
      if (t.GetChild(i)->position() == Vector3(float(x), 0, 0)) placed = &t.GetChild(i)->gameObject();
    ASSERT_NE(placed, nullptr);
    auto* record = placed->GetComponent<placement::BlockSystem>()->item.get();
    EXPECT_EQ(record->name, "Brick Block");
    // The record and the renderer both have to carry the new picture, though the previews were
    // painted with the old one.
    EXPECT_EQ(record->sprite, other);
    EXPECT_EQ(placed->GetComponent<platform::SpriteRenderer>()->sprite, other);
  }
}

TEST_F(BrushTest, ThinRectangleTrianglesEnd) {
  BrushOn();
  Corners({0, -20}, {0, 20});
  ui.Click("shape6");
  // One column from -20 to 20, both ends included, is 41 cells. With a width of one, a triangle's
  // slope has no room, and the test finishes only if the drawing still comes to an end.
  EXPECT_EQ(Previews().size(), 41u);
  ui.Click("shape8");
  EXPECT_FALSE(Previews().empty());
}

TEST_F(BrushTest, OnPhonesThePointerMarkerIsInvisible) {
  // Set before the brush is switched on, so the marker is made with the phone already in effect;
  // TearDown takes it back.
  platform::Application::SetPlatformForTesting(platform::Platform::Android);
  BrushOn();
  ui.PointAt(ScreenOf({1, 1}));
  ui.Frames(1);
  GameObject* pointer = GameObject::Find(kPointerMarkerName);
  ASSERT_NE(pointer, nullptr);
  // The marker still exists and is only fully transparent.
  EXPECT_FLOAT_EQ(pointer->GetComponent<platform::SpriteRenderer>()->color.a, 0);
}

TEST_F(BrushTest, ResetKeepsWhichCornerIsNextAndTheShape) {
  BrushOn();
  ClickCell({0, 0});
  ClickCell({2, 2});
  // The third click moves corner 1 and passes the turn to corner 2. Accepting clears both
  // positions but not the turn, so the first click of a following stroke would set corner 2.
  ClickCell({1, 1});  // corner 1 again: corner 2 is next
  ui.Click("shape5");
  ui.Click("acceptBtn");
  ui.Frames(1);
  EXPECT_EQ(brush->position1, Vector2(0, 0));
  EXPECT_EQ(brush->position2, Vector2(0, 0));
  EXPECT_FALSE(brush->isItPos1);
  EXPECT_EQ(brush->lastShape, 5);
}

}  // namespace
}  // namespace tools
