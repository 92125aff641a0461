#pragma once
// Looks at the interface as it is laid out now, the way a user's finger and
// eye meet it, and lists what makes the screen unusable:
// - a control (button, input, toggle, drop-down, slider, bar, scroll view)
//   that lies partly outside the window or the safe area, or wholly
//   outside the window while what holds it shows;
// - two controls that overlap, where neither holds the other: a press on
//   the shared part reaches only one of them. A cover that is meant to lie
//   over its screen (a dialog's layer) says so by being modal; the controls
//   drawn under it are then out of reach and not checked;
// - a control pressed by a finger (button, input, toggle, drop-down)
//   smaller than smallestControl in either direction;
// - a label whose text does not fit its box: wider or taller than it, a
//   word broken between lines, or text outside the window or safe area.
// What a scroll view clips counts as far as it shows: scrolling brings the
// rest; what moved out of the window with what holds it (a panel slid
// away) is not shown and not checked. Each fault names the elements by their path under their canvas.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace platform {

class GameObject;

class LayoutCheck {
 public:
  // Whether an object is a modal cover: it takes every press beneath it.
  std::function<bool(const GameObject&)> isModal;
  // Screen pixels, origin at the lower left.
  Rect window;
  Rect safeArea;
  // Pixels; zero: any size.
  float smallestControl = 0;

  // Lays out every active canvas, then checks it; empty when all holds.
  std::vector<std::string> Run() const;
};

}  // namespace platform
