/*
 * Grid layout and content fitting are checked by comparing computed rectangles with ones worked
 * out by hand. A fixture builds a grid panel in the screen's upper-left corner, and the tests add
 * children and set the constraint. Most then call SetLayout themselves and read the result without
 * running a frame; one leaves the layout to the engine's frame. Sibling order decides which cell a
 * child gets, so the order of the Child calls matters.
 */
#include <gtest/gtest.h>

#include "platform/ui/content_size_fitter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/ui_factory.h"

namespace platform {
namespace {

// The panel is 400 x 300 and hangs from the screen's upper-left corner, so it covers x 0 to 400
// and y 500 to 800. The engine must outlive the fixture's use, because the pointers kept here
// refer to objects that the fixture does not delete.
struct GridFixture {
  explicit GridFixture(Engine& engine) {
    engine.screen = {1280, 800};
    Canvas* canvas = ui.CreateCanvas("Canvas");
    panel = ui.CreatePanel("Grid", &canvas->transform(), Color::White())->rectTransform();
    UiFactory::Place(*panel, {0, 1}, {0, 0}, {400, 300});
    grid = panel->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {50, 40};
    grid->spacing = {10, 5};
    // The first number is the left padding and the third the top one: the first cell starts at x =
    // 4, and its top edge is at 800 - 6 = 794.
    grid->padding = {4, 0, 6, 0};
  }
  // Appends a panel to the grid. Its own size does not matter, since the layout gives it the cell
  // size.
  RectTransform* Child(const char* name) { return ui.CreatePanel(name, &panel->transform(), Color::White())->rectTransform(); }
  UiFactory ui;
  RectTransform* panel = nullptr;
  GridLayoutGroup* grid = nullptr;
};

struct CellCase {
  GridLayoutGroup::Constraint constraint;
  int count;
  int childIndex;
  Rect expected;  // screen rectangle; the panel's top edge is at y = 800
};

class GridCells : public ::testing::TestWithParam<CellCase> {};

// Seven children are laid out in each case and one of them is checked. Calling SetLayout directly
// makes the result independent of the order in which a frame updates its components.
TEST_P(GridCells, LayOutActiveChildrenRowByRowFromTheUpperLeft) {
  const CellCase& c = GetParam();
  Engine engine;
  GridFixture f(engine);
  f.grid->constraint = c.constraint;
  f.grid->constraintCount = 3;
  std::vector<RectTransform*> children;
  for (int i = 0; i < 7; ++i) children.push_back(f.Child("Cell"));
  f.grid->SetLayout();
  EXPECT_EQ(children[c.childIndex]->ScreenRect(), c.expected);
}

// Columns are 50 + 10 = 60 apart and rows 40 + 5 = 45. With three columns, child 6 is in row 2,
// column 0: x = 4 and y = 800 - 6 - 40 - 2 x 45 = 664. In the flexible case six cells need 6 x 50
// + 5 x 10 = 350 of the 396 available, while a seventh would need 410, so child 6 starts a new
// row.
INSTANTIATE_TEST_SUITE_P(
    Table, GridCells,
    ::testing::Values(CellCase{GridLayoutGroup::Constraint::FixedColumnCount, 3, 0, {4, 754, 50, 40}},
                      CellCase{GridLayoutGroup::Constraint::FixedColumnCount, 3, 2, {124, 754, 50, 40}},
                      CellCase{GridLayoutGroup::Constraint::FixedColumnCount, 3, 3, {4, 709, 50, 40}},
                      CellCase{GridLayoutGroup::Constraint::FixedColumnCount, 3, 6, {4, 664, 50, 40}},
                      // 400 wide less 4 padding fits 6 cells of 50 + 10.
                      CellCase{GridLayoutGroup::Constraint::Flexible, 0, 5, {304, 754, 50, 40}},
                      CellCase{GridLayoutGroup::Constraint::Flexible, 0, 6, {4, 709, 50, 40}},
                      // Three rows: seven children need three columns.
                      CellCase{GridLayoutGroup::Constraint::FixedRowCount, 3, 5, {124, 709, 50, 40}}));

// "Hidden" and "Free" take no cell, so "B" gets column 1 of the first row, at x = 4 + 60 = 64. The
// ignored child also keeps the position it was given.
TEST(GridLayout, SkipsInactiveAndIgnoredChildren) {
  Engine engine;
  GridFixture f(engine);
  f.grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  f.grid->constraintCount = 2;
  f.Child("A");
  f.Child("Hidden")->gameObject().SetActive(false);
  RectTransform* free = f.Child("Free");
  free->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
  free->anchoredPosition = {999, 999};
  RectTransform* b = f.Child("B");
  f.grid->SetLayout();
  EXPECT_EQ(b->ScreenRect(), (Rect{64, 754, 50, 40}));
  EXPECT_EQ(free->anchoredPosition, (Vector2{999, 999}));
}

TEST(GridLayout, AlignsTheBlockOfCellsByChildAlignment) {
  Engine engine;
  GridFixture f(engine);
  // With no padding or spacing the block is exactly 100 x 40. Its corner is then at x = (400 -
  // 100) / 2 = 150 and y = 500 + (300 - 40) / 2 = 630.
  f.grid->padding = {};
  f.grid->spacing = {};
  f.grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  f.grid->constraintCount = 1;
  f.grid->childAlignment = TextAnchor::MiddleCenter;
  RectTransform* a = f.Child("A");
  f.Child("B");
  f.grid->SetLayout();
  // Two cells 100 wide centred in 400 x 300.
  EXPECT_EQ(a->ScreenRect(), (Rect{150, 630, 50, 40}));
}

TEST(GridLayout, RunsBeforeTheEventSystemReadsTheScreen) {
  Engine engine;
  GridFixture f(engine);
  f.ui.CreateEventSystem();
  f.grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  RectTransform* a = f.Child("A");
  // SetLayout is not called here: the frame itself has to place the cell. The point (10, 790) lies
  // in the first cell, x 4 to 54 and y 754 to 794, but also on the panel behind it, so the child
  // must come first among the hits.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(EventSystem::current()->RaycastAll({10, 790}).front().gameObject, &a->gameObject());
}

// Seven cells in three columns make three rows. Spacing counts between cells only, hence two gaps
// in either direction: 6 + 120 + 10 = 136 high and 4 + 150 + 20 = 174 wide, in place of the
// panel's 400 x 300.
TEST(ContentSizeFitter, GrowsAGridToItsRows) {
  Engine engine;
  GridFixture f(engine);
  f.grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  f.grid->constraintCount = 3;
  for (int i = 0; i < 7; ++i) f.Child("Cell");
  auto* fitter = f.panel->gameObject().AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->SetLayout();
  EXPECT_FLOAT_EQ(f.panel->rect().height, 6 + 3 * 40 + 2 * 5);
  EXPECT_FLOAT_EQ(f.panel->rect().width, 4 + 3 * 50 + 2 * 10);
}

TEST(ContentSizeFitter, SizesALabelToItsText) {
  Engine engine;
  engine.screen = {1280, 800};
  UiFactory ui;
  Canvas* canvas = ui.CreateCanvas("Canvas");
  Text* label = ui.CreateText("Label", &canvas->transform(), "Hi", 20, Color::Black());
  auto* fitter = label->gameObject().AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->SetLayout();
  const float two = label->rectTransform()->rect().width;
  label->text = "Hi Hi";
  // A second SetLayout measures the new text before the width is read again.
  fitter->SetLayout();
  // A width of zero would make the comparison below mean little, so the first width gets a lower
  // bound. The second text holds "Hi" twice plus a space, so it must be more than twice as wide.
  EXPECT_GT(two, 10);
  EXPECT_GT(label->rectTransform()->rect().width, 2 * two);
}

}  // namespace
}  // namespace platform
