#pragma once
#include "platform/base/math.h"

namespace platform {

// The tints a selectable gives its target graphic in each of its states.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor = Color::Rgb(245, 245, 245);
  Color pressedColor = Color::Rgb(200, 200, 200);
  Color selectedColor = Color::Rgb(245, 245, 245);
  Color disabledColor = Color::Rgb(200, 200, 200, 128);
  float colorMultiplier = 1;
  bool operator==(const ColorBlock&) const = default;
};

}  // namespace platform
