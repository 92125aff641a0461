/*
 * Checks the geometry of the fish and mining panels at several screen sizes: keypad cells, the
 * double zero, the five class columns and the species pictures. A test sets the screen, and where
 * needed the platform and safe area, before it builds a panel, then steps frames and compares
 * sizes and positions. Platform and insets are global overrides that the fixture's teardown
 * resets, so one case does not leak into the next.
 */
#include <gtest/gtest.h>

#include "calc/keypad_layout.h"
#include "panel_scene.h"
#include "platform/ui/grid_layout_group.h"

namespace calc {
namespace {

using platform::Vector2;

// The expected cell is the side of a square keypad button; the first two insets narrow the screen
// from its sides.
struct ScreenCase {
  int width, height;
  bool phone;
  platform::SafeAreaInsets insets;
  float cell;
};

class KeypadSizeTest : public PanelScene, public testing::WithParamInterface<ScreenCase> {};

TEST_P(KeypadSizeTest, CellsFollowTheSafeArea) {
  const ScreenCase& screen = GetParam();
  engine.screen = {screen.width, screen.height};
  if (screen.phone) platform::Application::SetPlatformForTesting(platform::Platform::Android);
  platform::SafeArea::SetInsetsForTesting(screen.insets);
  // The braced list builds both panels before the loop body first runs. The casts give its
  // elements one type, which the list needs.
  for (KeypadPanel* panel : {static_cast<KeypadPanel*>(&BuildFish()), static_cast<KeypadPanel*>(&BuildMining())}) {
    Frame();
    EXPECT_FLOAT_EQ(panel->grid->cellSize.x, screen.cell);
    EXPECT_FLOAT_EQ(panel->grid->cellSize.y, screen.cell);
    // The double zero spans two cells and the gap of 10 between them: with cells of 100 it is 210
    // wide and 100 high.
    EXPECT_EQ(panel->btn00->rectTransform()->sizeDelta, (Vector2{2 * screen.cell + 10, screen.cell}));
    panel->gameObject().SetActive(false);
  }
}

// On a desktop the cell is a fraction of the height, and the fraction grows as the width shrinks,
// from a seventh at 1920 to a tenth at 800. Insets count: 300 off a width of 1280 turns an eighth
// into a ninth. On a phone the cell comes from the safe width instead, so insets of 90 on both
// sides give 2160 / 28.
INSTANTIATE_TEST_SUITE_P(
    Screens, KeypadSizeTest,
    testing::Values(ScreenCase{800, 600, false, {}, 600.f / 10}, ScreenCase{1024, 768, false, {}, 768.f / 9},
                    ScreenCase{1280, 800, false, {}, 800.f / 8}, ScreenCase{1920, 1080, false, {}, 1080.f / 7},
                    ScreenCase{1280, 800, false, {300, 0, 0, 0}, 800.f / 9},
                    ScreenCase{2340, 1080, true, {}, 2340.f / 28},
                    ScreenCase{2340, 1080, true, {90, 90, 0, 0}, 2160.f / 28},
                    ScreenCase{1600, 720, true, {}, 1600.f / 30}));

TEST_F(PanelScene, DoubleZeroSitsUnderEightAndNineOnTheZeroRow) {
  Calculator& calculator = BuildFish();
  Frame(2);
  auto position = [](platform::Button* b) { return b->rectTransform()->anchoredPosition; };
  const Vector2 doubleZero = position(calculator.btn00);
  // A button two columns wide is centred midway between the columns it covers, here those of 8 and
  // 9.
  EXPECT_FLOAT_EQ(doubleZero.x, (position(calculator.btn8).x + position(calculator.btn9).x) / 2);
  EXPECT_FLOAT_EQ(doubleZero.y, position(calculator.btn0).y);
  const platform::Rect zero = calculator.btn0->rectTransform()->ScreenRect();
  const platform::Rect spanned = calculator.btn00->rectTransform()->ScreenRect();
  // Its left edge lies one gap after the zero, and its right edge lines up with the nine.
  EXPECT_NEAR(spanned.x, zero.xMax() + 10, 0.01);
  EXPECT_NEAR(spanned.xMax(), calculator.btn9->rectTransform()->ScreenRect().xMax(), 0.01);
}

TEST_F(PanelScene, BlocksFillThePanelWidthInFiveColumns) {
  for (KeypadPanel* panel : {static_cast<KeypadPanel*>(&BuildFish()), static_cast<KeypadPanel*>(&BuildMining())}) {
    Frame(2);
    const float width = panel->kindPanel->rect().width;
    // The column width below is what remains after subtracting 86, so a panel that has not been
    // laid out yet must stop the test here.
    ASSERT_GT(width, 100);
    EXPECT_EQ(panel->kindGrid->cellSize, (Vector2{width, 150}));
    // 26 is the margin of 13 on both sides, checked below, and 60 is what the four gaps between
    // five columns take. A panel 586 wide would have columns of 100.
    const float column = (width - 26 - 60) / 5;
    for (const auto& kind : panel->kinds) {
      EXPECT_EQ(kind.grids[0]->cellSize, (Vector2{column, 20})) << kind.list;
      EXPECT_EQ(kind.grids[1]->cellSize, (Vector2{column, 40})) << kind.list;
    }
    const platform::Rect first = panel->kinds[0].fields[0]->rectTransform()->ScreenRect();
    const platform::Rect last = panel->kinds[0].fields[4]->rectTransform()->ScreenRect();
    const platform::Rect block = panel->kindPanel->ScreenRect();
    EXPECT_NEAR(first.x - block.x, 13, 0.01);
    EXPECT_NEAR(block.xMax() - last.xMax(), 13, 0.01);
    panel->gameObject().SetActive(false);
  }
}

struct IconCase {
  int width;
  IconFit fit;
};

class SpeciesPicturesTest : public PanelScene, public testing::WithParamInterface<IconCase> {};

TEST_P(SpeciesPicturesTest, FollowTheSafeAreaWidth) {
  engine.screen = {GetParam().width, 800};
  Calculator& calculator = BuildFish();
  Frame();
  ASSERT_EQ(calculator.kindIcons.size(), 12u);
  for (std::size_t i = 0; i < calculator.kindIcons.size(); ++i) {
    platform::Image* icon = calculator.kindIcons[i];
    EXPECT_NE(icon->sprite, nullptr) << i;
    const platform::Vector3 scale = icon->transform().localScale();
    const Vector2 position = icon->rectTransform()->anchoredPosition;
    switch (GetParam().fit) {
      case IconFit::Hidden:
        EXPECT_FALSE(icon->gameObject().activeSelf());
        break;
      case IconFit::Halved:
        EXPECT_TRUE(icon->gameObject().activeSelf());
        // Halved pictures come in pairs: odd ones are mirrored by a negative x scale and sit at 0,
        // even ones keep their direction and sit at 32.
        EXPECT_EQ(scale, (platform::Vector3{i % 2 ? -0.5f : 0.5f, 0.5f, 0}));
        EXPECT_EQ(position, (Vector2{i % 2 ? 0.f : 32.f, 0}));
        break;
      case IconFit::AsDesigned:
        EXPECT_EQ(scale, (platform::Vector3{1, 1, 1}));
        EXPECT_EQ(position, (Vector2{32, 0}));
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, SpeciesPicturesTest,
                         testing::Values(IconCase{800, IconFit::Hidden}, IconCase{1024, IconFit::Halved},
                                         IconCase{1280, IconFit::Halved}, IconCase{1440, IconFit::AsDesigned}));

TEST_F(PanelScene, HiddenPicturesStayHiddenWhenTheWindowGrows) {
  engine.screen = {800, 600};
  MiningCal& mining = BuildMining();
  Frame();
  // A panel built at 1440 would show its pictures, as the cases above have it, but one built at
  // 800 has already hidden them, and growing the window does not bring them back.
  engine.screen = {1440, 900};
  Frame();
  for (platform::Image* icon : mining.kindIcons) EXPECT_FALSE(icon->gameObject().activeSelf());
}

TEST_F(PanelScene, TheKeypadStaysInsideItsAreaOnLargeScreens) {
  engine.screen = {1920, 1200};
  Calculator& calculator = BuildFish();
  Frame(2);
  // Both rectangles are taken in screen space, so they compare directly although they belong to
  // different objects. The 0.01 absorbs float rounding.
  const platform::Rect area = calculator.keypadArea->ScreenRect();
  const platform::Rect keypad = calculator.grid->rectTransform()->ScreenRect();
  EXPECT_GE(keypad.x, area.x - 0.01);
  EXPECT_LE(keypad.xMax(), area.xMax() + 0.01);
  EXPECT_GE(keypad.y, area.y - 0.01);
  EXPECT_LE(keypad.yMax(), area.yMax() + 0.01);
}

}  // namespace
}  // namespace calc
