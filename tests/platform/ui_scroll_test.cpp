/*
 * Runs a scroll view through real frames and checks that wheel, drag, scrollbar and direct setting
 * move the same content and stop at its ends. SetUp builds the view and lets its layout settle;
 * the tests then change the input and read item rectangles on the screen. y grows upward, and the
 * normalized position is 1 at the top and 0 at the bottom. The content can travel 800 - 200 = 600
 * units, and most of the expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_factory.h"

namespace platform {
namespace {

// A 200 x 200 scroll view at (100, 100) whose grid content holds 20 cells
// of 80 x 80 in two columns: 10 rows, 800 units high.
class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.screen = {1280, 800};
    UiStyle style;
    style.scrollbarWidth = 20;
    style.scrollSensitivity = 30;
    // The style has to be in place before the first element is created, since the sizes and wheel
    // step below depend on it.
    ui = UiFactory(style);
    Canvas* canvas = ui.CreateCanvas("Canvas");
    ui.CreateEventSystem();
    scroll = ui.CreateScrollView("List", &canvas->transform(), true);
    UiFactory::Place(*scroll->rectTransform(), {0, 0}, {100, 100}, {200, 200});
    content = scroll->gameObject().transform().Find("Viewport")->Find("Content")->gameObject().GetComponent<RectTransform>();
    auto* grid = content->gameObject().GetComponent<GridLayoutGroup>();
    grid->cellSize = {80, 80};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    for (int i = 0; i < 20; ++i) {
      Button* b = ui.CreateButton("Item " + std::to_string(i), &content->transform(), std::to_string(i));
      // i is captured by value, so each button reports its own number and not the loop's last.
      b->onClick.AddListener([this, i] { clicked.push_back(i); });
    }
    // Two frames run here, as they do after items are removed or added later, so that grid,
    // content height and scrollbar have settled before they are read.
    Frame();
    Frame();
  }
  void Frame() { engine.Frame(1.0 / 60); }
  // The pointer is put inside the view first, because the wheel is ignored elsewhere. Negative
  // notches scroll towards the end.
  void Wheel(float notches) {
    engine.input.SetMousePosition({150, 150});
    engine.input.AddWheel({0, notches});
    Frame();
  }
  // Relies on child order being creation order, which the tests keep by removing from the end.
  RectTransform* Item(int i) {
    return content->gameObject().transform().GetChild(i)->gameObject().GetComponent<RectTransform>();
  }

  std::vector<int> clicked;  // outlives the engine, whose end destroys the buttons
  Engine engine;
  UiFactory ui;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, StartsAtTheTopWithTheContentFitted) {
  EXPECT_FLOAT_EQ(content->rect().height, 800);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  // The view starts at y 100 and is 200 high, so its top edge is at 300.
  EXPECT_FLOAT_EQ(Item(0)->ScreenRect().yMax(), 300);
}

TEST_F(ScrollViewTest, WheelScrollsAndStopsAtTheEnds) {
  Wheel(-2);
  EXPECT_FLOAT_EQ(Item(0)->ScreenRect().yMax(), 360) << "two notches of 30 move the content up";
  // Five notches ask for 150 units where 60 remain, so the position must stop at 1.
  Wheel(5);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  // Asks for 3000 units of the 600 available and ends at 0.
  Wheel(-100);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(Item(19)->ScreenRect().y, 100) << "the last row ends at the viewport's bottom";
}

TEST_F(ScrollViewTest, WheelOutsideTheViewDoesNothing) {
  engine.input.SetMousePosition({700, 700});
  engine.input.AddWheel({0, -3});
  Frame();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollViewTest, ItemsOutsideTheViewportAreClippedAndNotHit) {
  // Row 3 (items 6, 7) lies below the viewport's bottom edge at y = 100.
  const Rect below = Item(6)->ScreenRect();
  // Row 3 has its top at 300 - 3 * 80 = 60; the extra 1 is slack for rounding.
  EXPECT_LT(below.yMax(), 100.f + 1);
  const Vector2 point = below.center();
  for (const RaycastResult& hit : EventSystem::current()->RaycastAll(point))
    EXPECT_NE(hit.gameObject->name(), "Item 6");
  Bitmap screen(1280, 800, {0, 0, 0, 255});
  Canvas::RenderAll(screen);
  // The canvas is drawn over black, so a black pixel means that the item was not painted there.
  // The check inside the view then shows that items do paint.
  EXPECT_EQ(screen.at(int(point.x), int(point.y)), (Rgba8{0, 0, 0, 255}));
  const Vector2 inside = Item(0)->ScreenRect().center();
  EXPECT_NE(screen.at(int(inside.x), int(inside.y)), (Rgba8{0, 0, 0, 255}));
}

TEST_F(ScrollViewTest, DraggingScrollsWithoutClickingTheItemUnderThePointer) {
  engine.input.SetMousePosition({150, 150});
  engine.input.SetMouseButton(0, true);
  Frame();
  // The pointer goes through 160, 190, 220 and 250, which is 100 from the press at 150. The
  // content's top ends at 300 + 100, so the first small step counts too.
  for (int y = 160; y <= 250; y += 30) {
    engine.input.SetMousePosition({150, float(y)});
    Frame();
  }
  engine.input.SetMouseButton(0, false);
  Frame();
  EXPECT_TRUE(clicked.empty());
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(Item(0)->ScreenRect().yMax(), 400) << "the content followed the pointer by 100";
}

TEST_F(ScrollViewTest, AClickWithoutMovingStillReachesTheItem) {
  const Vector2 p = Item(1)->ScreenRect().center();
  engine.input.SetMousePosition(p);
  engine.input.SetMouseButton(0, true);
  Frame();
  engine.input.SetMouseButton(0, false);
  Frame();
  EXPECT_EQ(clicked, (std::vector<int>{1}));
}

TEST_F(ScrollViewTest, TheScrollbarFollowsAndDrivesTheContent) {
  Scrollbar* bar = scroll->gameObject().transform().Find("Scrollbar Vertical")->gameObject().GetComponent<Scrollbar>();
  // The handle's size is the visible share of the content: 0.25.
  EXPECT_FLOAT_EQ(bar->size(), 200.f / 800);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  Wheel(-100);
  EXPECT_FLOAT_EQ(bar->value(), 0);
  // Setting the bar moves the content at once, with no frame between.
  bar->set_value(0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
}

TEST_F(ScrollViewTest, ABarWithNothingToScrollCanHide) {
  GameObject& bar = scroll->gameObject().transform().Find("Scrollbar Vertical")->gameObject();
  scroll->hideBarsWithNothingToScroll = true;
  Frame();
  EXPECT_TRUE(bar.activeSelf()) << "800 units in a view of 200";
  // Counting down keeps the lower indices valid whether or not a destroyed child leaves the list
  // at once. Four items remain, two rows of 80, and 160 fits in 200; two more items make it 240.
  for (int i = 19; i >= 4; --i) Destroy(&Item(i)->gameObject());
  Frame();
  Frame();
  EXPECT_FALSE(bar.activeSelf()) << "two rows fit";
  ui.CreateButton("Item 4", &content->transform(), "4");
  ui.CreateButton("Item 5", &content->transform(), "5");
  Frame();
  Frame();
  EXPECT_TRUE(bar.activeSelf()) << "three rows do not";
}

TEST_F(ScrollViewTest, NormalizedPositionMovesTheContent) {
  scroll->set_verticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->ScreenRect().y, 100);
  // Half of the 600 units of travel lifts the content's top by 300. Both setters act without a
  // frame.
  scroll->set_normalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(content->ScreenRect().yMax(), 300 + 300);
}

TEST_F(ScrollViewTest, ASwappedContentIsShownFromItsTop) {
  // Made as a sibling of the old content, in the same viewport, so that it can take its place.
  RectTransform* other = ui.CreatePanel("Other", &content->transform().parent()->gameObject().transform(), Color::White())
                             ->rectTransform();
  UiFactory::DockTop(*other, 100);
  // Deliberately 50 above its resting place, so the expected 300 can be reached only if the view
  // moves it.
  other->anchoredPosition = {0, 50};
  content->gameObject().SetActive(false);
  scroll->content = other;
  Frame();
  EXPECT_FLOAT_EQ(other->ScreenRect().yMax(), 300) << "content shorter than the view sits at its top";
}

}  // namespace
}  // namespace platform
