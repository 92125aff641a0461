/*
 * These tests drive a BuildSystem through simulated pointer moves, button presses and engine
 * frames, then check the placed items, the preview, the undo history and the item in the hand.
 * Most follow one path: Hand chooses the item, Click or PointAt with Press and Step feeds input
 * into a frame, and NamesAt or PlacedCount reads what now hangs below the placement root. The
 * build system, the root and the undo history are shared through the PlannerTest fixture, which
 * starts each test with a Soil Block in the hand. Input takes effect only in a frame, so a Step
 * has to run before anything is checked.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "planner_fixture.h"

namespace placement::testing {
namespace {

using platform::Vector2;
using platform::Vector3;
using storage::ItemType;

TEST_F(PlannerTest, HandStartsWithASoilBlock) {
  ASSERT_TRUE(build->item);
  EXPECT_EQ(build->item->name, "Soil Block");
  EXPECT_EQ(build->item->spriteName(), "Soil Block");
  EXPECT_EQ(build->item->type, ItemType::Blocks);
  EXPECT_EQ(build->item->ZIndex, 3);
}

struct SnapCase {
  Vector2 pointer;
  Vector2 cell;
};

// Joins the planner fixture to a parameter. GoogleTest builds a new fixture for each case, so an
// item placed by one case cannot occupy a cell in the next.
class PlannerSnapTest : public PlannerTest, public ::testing::WithParamInterface<SnapCase> {};

// PlacedCount guards against a second item landing on a neighbouring cell, which the check of the
// expected cell alone would not notice.
TEST_P(PlannerSnapTest, PlacesOnTheCellWithHalvesGoingToEven) {
  Click(GetParam().pointer);
  EXPECT_EQ(NamesAt(GetParam().cell), (std::vector<std::string>{"Soil Block"}));
  EXPECT_EQ(PlacedCount(), 1);
}

// Ties round to the even neighbour: 2.5 goes down to 2, while 3.5 goes up to 4, and -2.5 becomes
// -2. The last case rounds (40.4, 30.4) to (40, 30), the upper right corner cell, so a pointer
// slightly beyond that cell's centre still counts as inside.
INSTANTIATE_TEST_SUITE_P(Halves, PlannerSnapTest,
                         ::testing::Values(SnapCase{{2.5f, 1}, {2, 1}}, SnapCase{{3.5f, 1}, {4, 1}},
                                           SnapCase{{-0.5f, 1}, {0, 1}}, SnapCase{{1, -2.5f}, {1, -2}},
                                           SnapCase{{40.4f, 30.4f}, {40, 30}}));

struct OutsideCase {
  Vector2 pointer;
};

class PlannerBoundsTest : public PlannerTest, public ::testing::WithParamInterface<OutsideCase> {};

// The first Step at (5, 5) gives the preview a known position. After the click outside, the
// preview must still be there, which shows that an outside pointer neither moves nor removes it.
TEST_P(PlannerBoundsTest, PointerOffTheGridLeavesThePreviewAndPlacesNothing) {
  PointAt({5, 5});
  Step();
  ASSERT_NE(Preview(), nullptr);
  Click(GetParam().pointer);
  EXPECT_EQ(PlacedCount(), 0);
  EXPECT_EQ(Preview()->transform().position(), Vector3(5, 5, 0));
}

// Together with the corner case above, these values fix the grid at x from -39 to 40 and y from
// -29 to 30. Zero and negative limits are not symmetric: -40 is outside although 40 is inside. The
// pointer at 40.6 is rejected because it rounds to 41 before the range is tested.
INSTANTIATE_TEST_SUITE_P(Edges, PlannerBoundsTest,
                         ::testing::Values(OutsideCase{{41, 0}}, OutsideCase{{0, -30}}, OutsideCase{{-40, 0}},
                                           OutsideCase{{0, 31}}, OutsideCase{{40.6f, 0}}));

// The renderer pointer is fetched once and read again after the click, so the test also relies on
// the same preview object being recoloured and not replaced. The sorting order of 20 lies above
// the orders 3 to 6 of blocks, props, specials and wires.
TEST_F(PlannerTest, PreviewShowsTheHandHalfTransparentAndRedOverATakenCell) {
  PointAt({3, 3});
  Step();
  platform::GameObject* preview = Preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->transform().parent(), nullptr) << "never below the placement root";
  auto* renderer = preview->GetComponent<platform::SpriteRenderer>();
  EXPECT_EQ(renderer->sprite, build->item->sprite);
  EXPECT_EQ(renderer->sortingOrder, 20);
  EXPECT_EQ(renderer->color, (platform::Color{1, 1, 1, 0.5f}));
  EXPECT_FALSE(build->blocked);

  Click({3, 3});
  Step();
  EXPECT_TRUE(build->blocked);
  EXPECT_EQ(renderer->color, (platform::Color{1, 0, 0, 0.5f}));
}

// On a phone only the alpha drops to zero: the preview object still exists, and the same click
// still places its item.
TEST_F(PlannerTest, PreviewIsInvisibleOnPhones) {
  platform::Application::SetPlatformForTesting(platform::Platform::Android);
  Click({3, 3});
  Step();
  EXPECT_FLOAT_EQ(Preview()->GetComponent<platform::SpriteRenderer>()->color.a, 0);
  EXPECT_EQ(NamesAt({3, 3}).size(), 1u);
}

// One flag is raised at a time, and each must be lowered before the next, or a later case would
// pass because of an earlier flag. The last part raises inputFocused, which must not suspend
// anything, and so also proves that building works again once the other flags are down.
TEST_F(PlannerTest, ModesSuspendBuildingAndRemoveThePreview) {
  PlannerModes menu;
  BrushMode brush;
  build->menu = &menu;
  build->brush = &brush;
  auto suspended = [&](const char* why) {
    PointAt({1, 1});
    Step();
    EXPECT_EQ(Preview(), nullptr) << why;
    Click({1, 1});
    EXPECT_EQ(PlacedCount(), 0) << why;
  };
  brush.brush = true;
  suspended("brush");
  brush.brush = false;
  menu.move = true;
  suspended("move mode");
  menu.move = false;
  menu.statsActive = true;
  suspended("statistics");
  menu.statsActive = false;
  menu.menuActive = true;
  suspended("menu");
  menu.menuActive = false;
  menu.inputFocused = true;
  Click({1, 1});
  EXPECT_EQ(PlacedCount(), 1) << "typing in the search does not stop placing";
}

TEST_F(PlannerTest, HoldingOnOneCellPlacesOnceAndDraggingPlacesOnePerCell) {
  PointAt({0, 0});
  Press(kPrimary);
  Step(5);
  // The 17 positions are exact in binary, so the loop reaches 4 precisely. They round to the five
  // cells 0 to 4, several frames to a cell; 1.5 and 2.5 both go to 2, for example. A second item
  // on any cell would raise the total above 5.
  for (float x = 0; x <= 4; x += 0.25f) {
    PointAt({x, 0});
    Step();
  }
  Release(kPrimary);
  Step();
  for (int x = 0; x <= 4; ++x) EXPECT_EQ(NamesAt({float(x), 0}).size(), 1u) << x;
  EXPECT_EQ(PlacedCount(), 5);
  // UndoCount() is 0 when there is one recorded step, as it acts as the index of the newest entry.
  // The whole drag must sit in entry 0.
  ASSERT_EQ(undo->UndoCount(), 0);
  EXPECT_EQ(undo->undoTracker()[0].Count(), 5);
}

// The pointer jumps several cells a frame, as in a quick drag.
TEST_F(PlannerTest, AQuickDragPlacesOnEveryCellItCrossed) {
  PointAt({0, 0});
  Press(kPrimary);
  Step();
  PointAt({7, 3});
  Step();
  PointAt({7.4f, -3.6f});
  Step();
  Release(kPrimary);
  Step();
  // The expected cells come from the same GridLine helper, run between the snapped pointer
  // positions; (7.4, -3.6) snaps to (7, -4). Each line has 8 cells, 16 in all, and dropping the
  // shared corner at index 8 leaves 15.
  std::vector<Vector2> painted = GridLine({0, 0}, {7, 3});
  for (Vector2 cell : GridLine({7, 3}, {7, -4})) painted.push_back(cell);
  painted.erase(painted.begin() + 8);  // (7, 3) ends one line and starts the next
  ASSERT_EQ(painted.size(), 15u);
  for (Vector2 cell : painted) EXPECT_EQ(NamesAt(cell).size(), 1u) << cell.x << "," << cell.y;
  EXPECT_EQ(PlacedCount(), 15);
  ASSERT_EQ(undo->UndoCount(), 0) << "one drag, one step";
  EXPECT_EQ(undo->undoTracker()[0].Count(), 15);
  undo->ActionUndo();
  Step();
  EXPECT_EQ(PlacedCount(), 0);
}

// The Barrel lies one row above the dragged line and must survive, so the removal may touch only
// the cells crossed, from (0, 1) to (7, 1).
TEST_F(PlannerTest, AQuickDragWithTheSecondaryButtonRemovesEveryCellItCrossed) {
  Hand("Stone", ItemType::Blocks);
  for (int x = 0; x <= 7; ++x) Click({float(x), 1});
  Hand("Barrel", ItemType::Props);
  Click({3, 2});
  PointAt({0, 1});
  Press(kSecondary);
  Step();
  PointAt({7, 1});
  Step();
  Release(kSecondary);
  Step();
  EXPECT_EQ(PlacedCount(), 1);
  EXPECT_EQ(NamesAt({3, 2}), (std::vector<std::string>{"Barrel"}));
  const auto& newest = undo->undoTracker().back().Actions();
  int removals = 0;
  // Remove() adds 1 for a removal and 0 for a placement. Entry 0 comes from the first click, which
  // only placed something, so the eight removals have to come from the newest step.
  for (const Action& action : undo->undoTracker()[0].Actions()) removals += action.Remove();
  for (const Action& action : newest) removals += action.Remove();
  EXPECT_EQ(removals, 8);
}

// Between the two Steps the button goes up and down again, so a check of the held state alone
// would see one unbroken drag. Joining (1, 0) to (6, 3) would fill the cells between them; the
// expected total is just (0, 0), (1, 0) and (6, 3).
TEST_F(PlannerTest, ANewPressFarFromTheLastDragDrawsNoLineToIt) {
  PointAt({0, 0});
  Press(kPrimary);
  Step();
  PointAt({1, 0});
  Step();
  Release(kPrimary);  // released and pressed again between two frames
  PointAt({6, 3});
  Press(kPrimary);
  Step();
  Release(kPrimary);
  Step();
  EXPECT_EQ(PlacedCount(), 3);
  EXPECT_EQ(NamesAt({6, 3}).size(), 1u);
}

// A drag whose pointer leaves the world paints the cells of its line up to
// the edge, and paints on from the edge when it comes back.
struct PastTheEdgeCase {
  const char* name;
  std::vector<Vector2> path;  // the pointer, one point a frame, the button held throughout
};

// Walks the children by index while destroying them, which works only because Destroy leaves the
// child list unchanged until a frame has run. The caller must Step before it counts or places
// anything. Nothing is recorded in the undo history.
void RemoveEveryItem(platform::GameObject& root) {
  auto& t = root.transform();
  for (int i = 0; i < t.childCount(); ++i) platform::Destroy(&t.GetChild(i)->gameObject());
}

TEST_F(PlannerTest, ADragPastTheEdgeFillsEveryCellUpToTheEdge) {
  const PastTheEdgeCase cases[] = {
      {"out past the right edge and released there", {{10, 0}, {20, 0}, {30, 0}, {95, 0}}},
      {"out past the right edge and back", {{38, 0}, {45, 0}, {38, 5}}},
      {"down past the bottom edge", {{-5, -20}, {-5, -45}}},
      {"out and back far away", {{0, 25}, {0, 40}, {20, 40}, {20, 25}}},
  };
  // Each path runs twice. The primary pass starts from an empty world; the secondary pass keeps
  // what the primary one placed and must remove exactly that, so the order of the buttons matters.
  for (const PastTheEdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int button : {kPrimary, kSecondary}) {
      if (button == kSecondary)  // the same drag removes what the primary one placed
        ASSERT_GT(PlacedCount(), 0);
      else
        {
        RemoveEveryItem(*root);
        Step();
      }
      const int before = PlacedCount();
      // A set, because consecutive lines share an end point and a path may cross a cell twice.
      // Lines are drawn between the snapped points even when these lie outside, and only then cut
      // to the grid. For the path (38, 0), (45, 0), (38, 5) that leaves x = 38 to 40 on the way
      // out and again on the way back, six cells.
      std::set<std::pair<int, int>> crossed;
      for (std::size_t i = 1; i < c.path.size(); ++i)
        for (Vector2 cell : GridLine(SnapToCell(c.path[i - 1]), SnapToCell(c.path[i])))
          if (IsInsideGrid(cell)) crossed.insert({int(cell.x), int(cell.y)});
      PointAt(c.path.front());
      Press(button);
      Step();
      for (std::size_t i = 1; i < c.path.size(); ++i) {
        PointAt(c.path[i]);
        Step();
      }
      Release(button);
      Step();
      for (auto [x, y] : crossed)
        EXPECT_EQ(NamesAt({float(x), float(y)}).size(), button == kPrimary ? 1u : 0u) << x << "," << y;
      EXPECT_EQ(PlacedCount(), button == kPrimary ? int(crossed.size()) : 0);
      ASSERT_FALSE(undo->UndoEmpty());
      // Looks at the newest entry because the history keeps growing over the cases. The secondary
      // drag must have recorded as many removals as there were items before it.
      EXPECT_EQ(undo->undoTracker().back().Count(), button == kPrimary ? int(crossed.size()) : before)
          << "one drag, one step";
    }
  }
}

// The second wire click must be refused because a wire is already there, although the block did
// not stop the first one.
TEST_F(PlannerTest, WireGoesBesideABlockButNotBesideAWire) {
  Click({2, 2});
  Hand("Wire", ItemType::Wires);
  Click({2, 2});
  EXPECT_EQ(NamesAt({2, 2}), (std::vector<std::string>{"Soil Block", "Wire"}));
  Click({2, 2});
  EXPECT_EQ(NamesAt({2, 2}).size(), 2u);
}

// A block and a prop compete for the same cell: with the Barrel in place, the click with the Stone
// changes nothing.
TEST_F(PlannerTest, BlocksAndPropsShareACell) {
  Hand("Barrel", ItemType::Props);
  Click({2, 2});
  Hand("Stone", ItemType::Blocks);
  Click({2, 2});
  EXPECT_EQ(NamesAt({2, 2}), (std::vector<std::string>{"Barrel"}));
}

TEST_F(PlannerTest, SecondaryButtonWithABlockRemovesAPropAndRecordsIt) {
  Hand("Barrel", ItemType::Props);
  auto barrel = std::make_shared<Items>(*build->item);
  // Placing the prop directly bypasses the undo history, so the only action that can be in the
  // newest step afterwards is the removal. Undoing it has to rebuild an object that the history
  // never saw being placed.
  CreatePlacedItem(root->transform(), barrel, barrel->sprite, {2, 2, 0});  // loaded with the world
  Hand("Stone", ItemType::Blocks);
  Click({2, 2}, kSecondary);
  EXPECT_TRUE(NamesAt({2, 2}).empty());
  ASSERT_EQ(undo->undoTracker().back().Count(), 1);
  EXPECT_TRUE(undo->undoTracker().back().Actions()[0].Remove());

  undo->ActionUndo();
  Step();
  EXPECT_EQ(NamesAt({2, 2}), (std::vector<std::string>{"Barrel"}))
      << "the recorded removal puts the prop back";
}

TEST_F(PlannerTest, SecondaryButtonWithABlockLeavesABackground) {
  Hand("Cave Wall", ItemType::Backgrounds);
  Click({2, 2});
  // This is the number of actions in the newest step, not the number of steps. An unchanged value
  // after the click shows that the refused removal added nothing to that step.
  int stepsBefore = undo->undoTracker().back().Count();
  Hand("Stone", ItemType::Blocks);
  Click({2, 2}, kSecondary);
  EXPECT_EQ(NamesAt({2, 2}), (std::vector<std::string>{"Cave Wall"}));
  EXPECT_EQ(undo->undoTracker().back().Count(), stepsBefore);
}

TEST_F(PlannerTest, ProtectedObjectsAreNeverRemoved) {
  auto* frame = CreatePlacedItem(root->transform(), std::make_shared<Items>(Items{"Frame", nullptr, ItemType::Blocks, 3}),
                                 FindItemSprite("Stone", ItemType::Blocks), {6, 6, 0});
  frame->set_layer(platform::LayerMask::NameToLayer("Protected"));
  // The mask has to include the Protected layer for this test: the frame must be refused as a
  // target for removal and yet still be noticed as an occupant when a block is placed on its cell.
  build->blockLayer = {platform::LayerMask::GetMask("Blocks", "Props", "Protected")};
  Click({6, 6}, kSecondary);
  EXPECT_EQ(NamesAt({6, 6}), (std::vector<std::string>{"Frame"}));
  Click({6, 6});
  EXPECT_EQ(NamesAt({6, 6}), (std::vector<std::string>{"Frame"})) << "a protected object still takes its cell";
}

// Four blocks and one background stand on cells 0 to 3. The drag in half-cell steps passes all
// four cells with the primary button, and the background at (1, 0) stays because the hand holds a
// block.
TEST_F(PlannerTest, RemoveModeDragRemovesWithoutRecording) {
  platform::Application::SetPlatformForTesting(platform::Platform::Android);
  for (int x = 0; x < 4; ++x) Click({float(x), 0});
  Hand("Cave Wall", ItemType::Backgrounds);
  Click({1, 0});
  Hand("Stone", ItemType::Blocks);
  ASSERT_EQ(PlacedCount(), 5);
  int recorded = undo->undoTracker().back().Count();

  build->Remover();
  PointAt({0, 0});
  Press(kPrimary);
  for (float x = 0; x <= 3; x += 0.5f) {
    PointAt({x, 0});
    Step();
  }
  Release(kPrimary);
  Step();
  EXPECT_EQ(PlacedCount(), 1);
  EXPECT_EQ(NamesAt({1, 0}), (std::vector<std::string>{"Cave Wall"}));
  // The newest step held one action from the last click. A recorded drag would have put its four
  // removals there or in a new step, and either would change this count.
  EXPECT_EQ(undo->undoTracker().back().Count(), recorded);
  EXPECT_TRUE(build->remove) << "remove mode stays on without a button";
}

TEST_F(PlannerTest, RemoveButtonShowsOnPhonesAndRemoteModeEndsWhenItIsInteractableAgain) {
  platform::Application::SetPlatformForTesting(platform::Platform::IOS);
  auto* button = platform::GameObject::Create("removeBtn")->AddComponent<platform::Button>();
  auto* placement = platform::GameObject::Create("Phone Placement");
  auto* phoneBuild = placement->AddComponent<BuildSystem>();
  // The button is assigned before the first Step, in which the new component shows it and attaches
  // its listener. The button starts inactive, so the change to active is visible.
  phoneBuild->removeBtn = button;
  button->gameObject().SetActive(false);
  Step();
  EXPECT_TRUE(button->gameObject().activeSelf());

  button->onClick.Invoke();
  EXPECT_TRUE(phoneBuild->remove);
  EXPECT_FALSE(button->interactable());
  Step();
  EXPECT_TRUE(phoneBuild->remove);
  // Removal began by making the button not interactable. Setting it interactable from outside is
  // the signal to end the mode, and the next frame picks that up.
  button->set_interactable(true);
  Step();
  EXPECT_FALSE(phoneBuild->remove);
}

TEST_F(PlannerTest, RemoveButtonStaysHiddenOnDesktops) {
  auto* button = platform::GameObject::Create("removeBtn")->AddComponent<platform::Button>();
  platform::GameObject::Create("Desk Placement")->AddComponent<BuildSystem>()->removeBtn = button;
  Step();
  EXPECT_FALSE(button->gameObject().activeSelf());
  EXPECT_EQ(button->onClick.listenerCount(), 0);
}

// The click on the empty cell comes first, while the hand still holds the Stone, so a pick that
// cleared the hand would show. Picking the Door then has to bring its type, order and sprite along
// with the name.
TEST_F(PlannerTest, MiddleButtonPicksUpTheItemUnderThePointer) {
  Hand("Door", ItemType::Specials);
  Click({4, 4});
  Hand("Stone", ItemType::Blocks);
  Click({7, 7}, kMiddle);
  EXPECT_EQ(build->item->name, "Stone") << "an empty cell leaves the hand alone";

  Click({4, 4}, kMiddle);
  EXPECT_EQ(build->item->name, "Door");
  EXPECT_EQ(build->item->type, ItemType::Specials);
  EXPECT_EQ(build->item->ZIndex, 5);
  EXPECT_EQ(build->item->spriteName(), "Door");
}

// On a stacked cell the middle button picks the item drawn on top: the
// highest drawing order, and of equal orders the one placed later.
struct StackCase {
  const char* name;
  std::vector<std::pair<const char*, ItemType>> placed;  // in placing order
  const char* picked;
};

class PlannerPickTest : public PlannerTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(PlannerPickTest, MiddleButtonPicksTheItemDrawnOnTop) {
  // The items are created directly because clicking would refuse some of these stacks, such as a
  // block on a prop or two blocks on one cell.
  for (auto [name, type] : GetParam().placed) {
    Hand(name, type);
    auto record = std::make_shared<Items>(*build->item);
    CreatePlacedItem(root->transform(), record, record->sprite, {4, 4, 0});
  }
  // Puts an unrelated item in the hand before the pick. In the case of equal orders the last item
  // placed is also the expected one, so without this the test would pass even if the middle button
  // did nothing.
  Hand("Door", ItemType::Specials);
  Step();
  Click({4, 4}, kMiddle);
  EXPECT_EQ(build->item->name, GetParam().picked);
}

// Wires have order 6, props 4 and blocks 3, so the Wire wins although it was placed first.
// Backgrounds lie below blocks, whichever came first. The two blocks tie at 3, and there the later
// one wins.
INSTANTIATE_TEST_SUITE_P(
    Stacks, PlannerPickTest,
    ::testing::Values(
        StackCase{"BackgroundThenBlock", {{"Cave Wall", ItemType::Backgrounds}, {"Stone", ItemType::Blocks}}, "Stone"},
        StackCase{"BlockThenBackground", {{"Stone", ItemType::Blocks}, {"Cave Wall", ItemType::Backgrounds}}, "Stone"},
        StackCase{"WireOverBlockAndProp",
                  {{"Wire", ItemType::Wires}, {"Stone", ItemType::Blocks}, {"Barrel", ItemType::Props}},
                  "Wire"},
        StackCase{"EqualOrdersTakeTheLater", {{"Stone", ItemType::Blocks}, {"Soil Block", ItemType::Blocks}},
                  "Soil Block"}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return std::string(info.param.name); });

// Green tells the two tints apart: it is 1 in the normal colour and 0 in the red one, while red is
// 1 in both. The button stays down while the pointer moves, so the tint must follow the cell as
// well as the button.
TEST_F(PlannerTest, RightButtonHeldOverWhatTheHandCannotRemoveTurnsThePreviewRed) {
  Hand("Cave Wall", ItemType::Backgrounds);
  Click({2, 2});
  Hand("Stone", ItemType::Blocks);
  PointAt({2, 2});
  Step();
  const auto tint = [&] { return Preview()->GetComponent<platform::SpriteRenderer>()->color; };
  EXPECT_EQ(tint().g, 1) << "a block may go over a background";
  Press(kSecondary);
  Step();
  EXPECT_EQ(tint().g, 0) << "the right button cannot take the background away";
  EXPECT_EQ(tint().r, 1);
  PointAt({8, 8});
  Step();
  EXPECT_EQ(tint().g, 1) << "over an empty cell there is nothing to refuse";
  Release(kSecondary);
  Step();
  EXPECT_EQ(NamesAt({2, 2}), (std::vector<std::string>{"Cave Wall"}));
}

// The label adds 40 to x and 30 to y, so the lowest cell (-39, -29) reads "1, 1" and (1, 1) reads
// "41, 31".
TEST_F(PlannerTest, CoordinateLabelCountsCellsFromOne) {
  auto* label = platform::GameObject::Create("coord")->AddComponent<platform::Text>();
  build->coord = label;
  PointAt({1, 1});
  Step();
  EXPECT_EQ(label->text, "41, 31");
  PointAt({-39, -29});
  Step();
  EXPECT_EQ(label->text, "1, 1");
  PointAt({50, 0});
  Step();
  EXPECT_EQ(label->text, "1, 1") << "off the grid the label keeps the last cell";
}

TEST_F(PlannerTest, CoordinateLabelFollowsThePointerInEveryMode) {
  auto* label = platform::GameObject::Create("coord")->AddComponent<platform::Text>();
  build->coord = label;
  PlannerModes modes;
  BrushMode brushMode;
  SelectMode selectMode;
  build->menu = &modes;
  build->brush = &brushMode;
  build->select = &selectMode;
  const struct {
    const char* what;
    bool* flag;
  } cases[] = {{"the brush", &brushMode.brush},
               {"the select tool", &selectMode.select},
               {"moving the camera", &modes.move},
               {"building", nullptr}};
  // Moving to a new x for every case makes the expected text differ each time, "41, 32" and then
  // "42, 32", so a label that stopped updating in one mode cannot pass with its old text.
  float x = 0;
  for (const auto& c : cases) {
    if (c.flag) *c.flag = true;
    PointAt({++x, 2});
    Step();
    EXPECT_EQ(label->text, std::to_string(int(x) + 40) + ", 32") << c.what;
    if (c.flag) *c.flag = false;
  }
}

// The click is sent as usual and would place a block, so the two touches are the only thing that
// can stop it.
TEST_F(PlannerTest, MoreThanOneTouchStopsBuilding) {
  engine.input.SetTouches({{0, {10, 10}, {}, platform::TouchPhase::Began}, {1, {20, 20}, {}, platform::TouchPhase::Began}});
  Click({2, 2});
  EXPECT_EQ(PlacedCount(), 0);
}

TEST_F(PlannerTest, EmptyHandPlacesNothing) {
  build->item = nullptr;
  Click({2, 2});
  EXPECT_EQ(PlacedCount(), 0);
}

}  // namespace
}  // namespace placement::testing
