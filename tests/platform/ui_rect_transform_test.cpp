/*
 * Anchors, pivots, offsets, mirroring and canvas scaling are checked through the screen rectangles
 * they produce. Two helpers build a canvas root and plain children under it; the tests then set
 * the layout fields and read the rectangle straight away, with no frame run. Rectangles have their
 * origin at the lower left with y going up. Sizes are in canvas units until the canvas's scale
 * factor turns them into screen pixels.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// Without a reference resolution no scaler is added, so one canvas unit is one pixel and the
// canvas measures 1280 x 800. With one, the scale follows from the screen size.
RectTransform* MakeCanvas(Engine& engine, Vector2 reference = {}) {
  engine.screen = {1280, 800};
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  if (reference.x > 0) {
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = reference;
  }
  return root->AddComponent<RectTransform>();
}

// The child keeps its default anchors and pivot, which several tests rely on: a child given just a
// size sits in the middle of its parent.
RectTransform* MakeChild(RectTransform* parent, const char* name) {
  return GameObject::Create(name, &parent->transform())->AddComponent<RectTransform>();
}

// Anchors are fractions of the parent and the pivot is a fraction of the element itself. sizeDelta
// is added to the span between the anchors, so it is the full size when both anchors coincide and
// a negative margin when the element is stretched.
struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expectedScreen;
};

class AnchorLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AnchorLayout, PlacesTheElementInsideAParentPanel) {
  const LayoutCase& c = GetParam();
  Engine engine;
  RectTransform* canvas = MakeCanvas(engine);
  // A 400 x 200 panel whose lower-left corner is at (100, 50).
  RectTransform* panel = MakeChild(canvas, "Panel");
  panel->SetAnchors({0, 0}, {0, 0});
  panel->pivot = {0, 0};
  panel->anchoredPosition = {100, 50};
  panel->sizeDelta = {400, 200};
  RectTransform* element = MakeChild(panel, "Element");
  element->SetAnchors(c.anchorMin, c.anchorMax);
  element->pivot = c.pivot;
  element->anchoredPosition = c.anchoredPosition;
  element->sizeDelta = c.sizeDelta;
  EXPECT_EQ(element->ScreenRect(), c.expectedScreen) << c.what;
}

// The panel covers x 100 to 500 and y 50 to 250. For the upper-right case the anchor is (500,
// 250), the offset moves the pivot to (490, 245), and taking off the size of 50 x 30 gives (440,
// 215). For the stretched case the size is 400 - 20 by 200 - 40, or 380 x 160, and centred on
// (300, 150) it starts at (110, 70).
INSTANTIATE_TEST_SUITE_P(
    Table, AnchorLayout,
    ::testing::Values(
        LayoutCase{"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        LayoutCase{"lower-left anchor, pivot at the corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 30}, {110, 70, 50, 30}},
        LayoutCase{"upper-right anchor, pivot at the corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 30}, {440, 215, 50, 30}},
        LayoutCase{"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 70, 380, 160}},
        LayoutCase{"stretched across, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220, 400, 30}},
        LayoutCase{"pivot shifts the rectangle", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 40}, {200, 150, 100, 40}}));

TEST(RectTransform, OffsetsMoveOneEdgeAndKeepTheOther) {
  Engine engine;
  RectTransform* canvas = MakeCanvas(engine);
  RectTransform* box = MakeChild(canvas, "Box");
  box->SetAnchors({0, 0}, {1, 1});
  // Full stretch with a zero sizeDelta makes the box equal to the canvas, so both offsets start at
  // zero.
  box->sizeDelta = {0, 0};
  box->set_offsetMin({0, 150});
  EXPECT_EQ(box->offsetMin(), (Vector2{0, 150}));
  EXPECT_EQ(box->offsetMax(), (Vector2{0, 0}));
  EXPECT_EQ(box->ScreenRect(), (Rect{0, 150, 1280, 650}));
  // offsetMax is measured from the upper-right anchor, so negative values move that corner
  // inwards: the width is 1280 - 100 = 1180 and the height 800 - 150 - 50 = 600. The lower-left
  // corner stays at (0, 150).
  box->set_offsetMax({-100, -50});
  EXPECT_EQ(box->ScreenRect(), (Rect{0, 150, 1180, 600}));
}

TEST(RectTransform, ScaleShrinksAroundThePivotAndMirrors) {
  Engine engine;
  RectTransform* canvas = MakeCanvas(engine);
  RectTransform* icon = MakeChild(canvas, "Icon");
  icon->sizeDelta = {100, 100};
  // Half of 100 is 50, centred on the pivot at (640, 400), which gives x 615 to 665. The negative
  // x scale swaps the corners but leaves the screen rectangle with a positive width.
  icon->transform().set_localScale({-0.5f, 0.5f, 0});
  EXPECT_EQ(icon->ScreenRect(), (Rect{615, 375, 50, 50}));
  Vector2 corners[4];
  icon->GetWorldCorners(corners);
  EXPECT_GT(corners[0].x, corners[3].x) << "mirrored: the left corner lies to the right";
}

// The anchors span half of 1280, or 640, so reaching a width of 500 takes a sizeDelta.x of -140.
// Vertically the anchors coincide and the size is simply 20.
TEST(RectTransform, SizeWithCurrentAnchorsSetsTheFinalSize) {
  Engine engine;
  RectTransform* canvas = MakeCanvas(engine);
  RectTransform* bar = MakeChild(canvas, "Bar");
  bar->SetAnchors({0.25f, 0}, {0.75f, 0});
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 20);
  EXPECT_FLOAT_EQ(bar->rect().width, 500);
  EXPECT_FLOAT_EQ(bar->rect().height, 20);
}

// The rectangle runs from 590 to 690 and from 375 to 425. The lower-left corner belongs to it and
// the right edge does not, so neighbours that touch do not both claim a point on their shared
// edge.
TEST(RectTransform, ContainsUsesTheScreenRectangle) {
  Engine engine;
  RectTransform* canvas = MakeCanvas(engine);
  RectTransform* b = MakeChild(canvas, "B");
  b->sizeDelta = {100, 50};
  EXPECT_TRUE(b->Contains({640, 400}));
  EXPECT_TRUE(b->Contains({590, 375}));
  EXPECT_FALSE(b->Contains({690, 400})) << "the right edge is outside";
  EXPECT_FALSE(b->Contains({640, 300}));
}

struct ScalerCase {
  int width, height;
  float match;
  float expected;
};

class CanvasScaling : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScaling, ScalesFromTheReferenceResolution) {
  const ScalerCase& c = GetParam();
  Engine engine;
  RectTransform* canvas = MakeCanvas(engine, {800, 480});
  canvas->gameObject().GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
  // The screen changes after the canvas was built and no frame follows, so the scale has to be
  // worked out from the current screen size.
  engine.screen = {c.width, c.height};
  EXPECT_NEAR(canvas->gameObject().GetComponent<Canvas>()->scaleFactor(), c.expected, 1e-4);
  // The tolerance is wider here because the expected scale is rounded: 480 / 1.41421 differs from
  // the exact height by about 0.001.
  EXPECT_NEAR(canvas->rect().height, c.height / c.expected, 1e-2) << "the canvas covers the screen";
}

// A match of 0 takes the width ratio and 1 the height ratio. For 1600 x 480 against 800 x 480
// these are 2 and 1. Halfway between gives the square root of 2 x 1, about 1.414, and not the
// average of 1.5.
INSTANTIATE_TEST_SUITE_P(Table, CanvasScaling,
                         ::testing::Values(ScalerCase{1600, 960, 0, 2}, ScalerCase{1600, 960, 1, 2},
                                           ScalerCase{1600, 480, 1, 1}, ScalerCase{1600, 480, 0, 2},
                                           ScalerCase{1600, 480, 0.5f, 1.41421f}, ScalerCase{400, 240, 0, 0.5f}));

// Both ratios are 2, so the 100 x 50 units become 200 x 100 pixels. Measured back from the
// upper-right corner (1280, 800), that puts the lower left at (1080, 700).
TEST(CanvasScaler, ScaledCanvasPlacesChildrenInCanvasUnits) {
  Engine engine;
  RectTransform* canvas = MakeCanvas(engine, {640, 400});
  RectTransform* corner = MakeChild(canvas, "Corner");
  corner->SetAnchors({1, 1}, {1, 1});
  corner->pivot = {1, 1};
  corner->sizeDelta = {100, 50};
  EXPECT_EQ(corner->ScreenRect(), (Rect{1080, 700, 200, 100}));
}

// No scale mode is set, so this also fixes the default: the factor applies as it is, and 1280
// pixels make 640 units.
TEST(CanvasScaler, ConstantPixelSizeUsesItsFactor) {
  Engine engine;
  RectTransform* canvas = MakeCanvas(engine);
  auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  scaler->scaleFactor = 2;
  EXPECT_FLOAT_EQ(canvas->rect().width, 640);
}

}  // namespace
}  // namespace platform
