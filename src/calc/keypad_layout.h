#pragma once
// The calculators' layout rules, from the screen's safe area. Desktop sizes
// the keypad by the safe area's width and fits it into its height; phones,
// held sideways, go by the height, fit into the width and leave room for 20
// more cells, so their keys stay a thumb's size: never below
// kLeastPhoneKey units, the least a finger presses surely.
#include "platform/base/math.h"

namespace calc {

inline constexpr float kLeastPhoneKey = 40;
inline constexpr float kKeypadGap = 10;           // between keypad cells; the "00" key spans it
inline constexpr float kKindBlockHeight = 150;    // one species or gem block
inline constexpr float kCaptionRowHeight = 20;    // the first row grid of a block: class captions
inline constexpr float kCountRowHeight = 40;      // the second row grid: the five count fields
inline constexpr float kBlockSideRoom = 26 + 60;  // the block's picture margin and the columns' gaps

enum class IconFit { Hidden, Halved, AsDesigned };

struct KeypadLayout {
  float breakpointSide = 0;  // decides the base and the pictures
  float span = 0;            // the side the keypad cells are fitted to
  int base = 0;
  float cell = 0;
  platform::Vector2 doubleZeroSize;
  IconFit icons = IconFit::AsDesigned;
};

// 10 up to 800, 9 up to 1024, 8 up to 1280, 7 above.
int KeypadBase(float breakpointSide);
KeypadLayout ComputeKeypadLayout(platform::Vector2 safeAreaSize, bool phone);

struct IconPose {
  platform::Vector3 scale;
  platform::Vector2 anchoredPosition;
};
// Halved pictures alternate: even ones shifted by half their width, odd ones
// mirrored in place.
IconPose HalvedIconPose(int index, float width);

// The "00" key sits under the "8" and "9" keys, on the row of the "0" key.
platform::Vector2 DoubleZeroPosition(platform::Vector2 eight, platform::Vector2 nine, platform::Vector2 zero);

// Width of each of the five columns of a species or gem block.
float ColumnWidth(float panelWidth);

}  // namespace calc
