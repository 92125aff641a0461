#pragma once

namespace platform {

// Where a text block sits inside its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// 0 left / bottom, 0.5 centre, 1 right / top.
constexpr float HorizontalFraction(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
constexpr float VerticalFraction(TextAnchor a) { return 1 - (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace platform
