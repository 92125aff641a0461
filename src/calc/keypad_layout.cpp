/*
 * Works out calculator sizes and positions as plain arithmetic on the numbers passed in, with no
 * state kept. ComputeKeypadLayout picks the two sides first, since the base, the cell and the
 * picture fit follow from them.
 */
#include "calc/keypad_layout.h"

#include <algorithm>

#include "calc/unit_values.h"

namespace calc {
namespace {

constexpr int kPhoneExtraCells = 20;
constexpr float kSmallScreen = 800;
constexpr float kLargeScreen = 1280;

IconFit IconFitFor(float breakpointSide) {
  if (breakpointSide <= kSmallScreen) return IconFit::Hidden;
  if (breakpointSide <= kLargeScreen) return IconFit::Halved;
  return IconFit::AsDesigned;
}

}  // namespace

int KeypadBase(float breakpointSide) {
  if (breakpointSide <= kSmallScreen) return 10;
  if (breakpointSide <= 1024) return 9;
  if (breakpointSide <= kLargeScreen) return 8;
  return 7;
}

KeypadLayout ComputeKeypadLayout(platform::Vector2 safeAreaSize, bool phone) {
  KeypadLayout layout;
  layout.breakpointSide = phone ? safeAreaSize.y : safeAreaSize.x;
  layout.span = phone ? safeAreaSize.x : safeAreaSize.y;
  layout.base = KeypadBase(layout.breakpointSide);
  layout.cell = layout.span / static_cast<float>(layout.base + (phone ? kPhoneExtraCells : 0));
  // A phone area of 900 by 400 gives base 10 and 900 / 30 = 30, raised here to 40. This comes
  // before the "00" key is sized, which then gets 2 * 40 + 10 = 90 units.
  if (phone) layout.cell = std::max(layout.cell, kLeastPhoneKey);
  layout.doubleZeroSize = {2 * layout.cell + kKeypadGap, layout.cell};
  layout.icons = IconFitFor(layout.breakpointSide);
  return layout;
}

IconPose HalvedIconPose(int index, float width) {
  if (index % 2 == 0) return {{0.5f, 0.5f, 0}, {width / 2, 0}};
  return {{-0.5f, 0.5f, 0}, {0, 0}};
}

platform::Vector2 DoubleZeroPosition(platform::Vector2 eight, platform::Vector2 nine, platform::Vector2 zero) {
  return {(eight.x + nine.x) / 2, zero.y};
}

// For example, (586 - 86) / 5 = 100.
float ColumnWidth(float panelWidth) { return (panelWidth - kBlockSideRoom) / kClassCount; }

}  // namespace calc
