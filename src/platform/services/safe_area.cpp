/*
 * Cuts edge insets off a screen size to get the usable rectangle. Get uses the current engine's
 * screen with one inset value shared by the whole process, which outlives an engine until it is
 * reset.
 */
#include "platform/services/safe_area.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace platform {
namespace {

SafeAreaInsets& InsetsOverride() {
  static SafeAreaInsets insets;
  return insets;
}

}  // namespace

Rect SafeArea::ForScreen(int width, int height, SafeAreaInsets insets) {
  // clamp needs width and height to be at least 0.
  int left = std::clamp(insets.left, 0, width);
  int bottom = std::clamp(insets.bottom, 0, height);
  // Width 1080 with left 900 and right 300 would give -120, so it becomes 0; a negative right
  // inset counts as 0.
  int usableWidth = std::max(0, width - left - std::max(0, insets.right));
  int usableHeight = std::max(0, height - bottom - std::max(0, insets.top));
  return {float(left), float(bottom), float(usableWidth), float(usableHeight)};
}

Rect SafeArea::Get() {
  if (!Engine::HasCurrent()) return {};
  const Screen& screen = Engine::Current().screen;
  return ForScreen(screen.width, screen.height, InsetsOverride());
}

void SafeArea::SetInsetsForTesting(SafeAreaInsets insets) { InsetsOverride() = insets; }

void SafeArea::ResetForTesting() { InsetsOverride() = {}; }

}  // namespace platform
