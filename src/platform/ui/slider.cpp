/*
 * Keeps a freely writable value in range, places the fill and handle from it and turns pointer
 * positions into values. Showing or announcing the value first passes it through ClampedValue.
 * notified_ holds the last value the listeners were told of, so a drag that notifies at once is
 * not announced again by the next Update.
 */
#include "platform/ui/slider.h"

#include <cmath>

namespace platform {

float Slider::ClampedValue() const {
  const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  float v = std::isfinite(value) ? Clamp(value, lo, hi) : lo;
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Works for a reversed range too: from 10 to 0, the value 2.5 gives (2.5 - 10) / (0 - 10) =
  // 0.75.
  return Clamp((ClampedValue() - minValue) / (maxValue - minValue), 0, 1);
}

void Slider::set_normalizedValue(float normalized) { value = Lerp(minValue, maxValue, Clamp(normalized, 0, 1)); }

void Slider::SetValueWithoutNotify(float v) {
  value = v;
  value = ClampedValue();
  // Marked as already announced, or the next Update would tell the listeners after all.
  notified_ = value;
}

void Slider::NotifyIfChanged() {
  value = ClampedValue();
  if (value == notified_) return;
  notified_ = value;
  onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
  value = ClampedValue();
  const float n = normalizedValue();
  const int axis = vertical() ? 1 : 0;
  auto along = [&](RectTransform& rt, float from, float to) {
    Vector2 lo{0, 0}, hi{1, 1};
    (axis == 0 ? lo.x : lo.y) = from;
    (axis == 0 ? hi.x : hi.y) = to;
    rt.SetAnchors(lo, hi);
  };
  if (RectTransform* fill = Resolve(fillRect)) reversed() ? along(*fill, 1 - n, 1) : along(*fill, 0, n);
  if (RectTransform* handle = Resolve(handleRect)) {
    const float at = reversed() ? 1 - n : n;
    // Both anchors meet at one point, so the handle's length along the axis comes from its own
    // sizeDelta.
    along(*handle, at, at);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  if (!IsInteractable()) return;
  // The fill's parent is the area the value runs across.
  RectTransform* fill = Resolve(fillRect);
  RectTransform* area = fill && fill->parentRect() ? fill->parentRect() : rectTransform();
  if (!area) return;
  const Rect r = area->ScreenRect();
  float t = vertical() ? (r.height > 0 ? (screen.y - r.y) / r.height : 0) : (r.width > 0 ? (screen.x - r.x) / r.width : 0);
  if (reversed()) t = 1 - t;
  set_normalizedValue(t);
  UpdateVisuals();
  NotifyIfChanged();
}

}  // namespace platform
