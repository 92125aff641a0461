#pragma once
// The part of the screen not covered by notches or rounded corners, in
// pixels with the origin at the lower left. The desktop window has none, so
// it is the whole screen; tests and scripted phone runs set insets to see
// how the layout reacts to a notch.
#include "platform/base/math.h"

namespace platform {

struct SafeAreaInsets {
  int left = 0, right = 0, top = 0, bottom = 0;
  constexpr bool operator==(const SafeAreaInsets&) const = default;
};

class SafeArea {
 public:
  // Of the current engine's screen.
  static Rect Get();
  static Rect ForScreen(int width, int height, SafeAreaInsets insets);

  static void SetInsetsForTesting(SafeAreaInsets insets);
  static void ResetForTesting();
};

}  // namespace platform
