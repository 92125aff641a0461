/*
 * Turns a value and a shown fraction into the handle's anchors, and a dragged pointer back into a
 * value. Placing the handle works in fractions of its parent, dragging in screen pixels. A drag
 * goes through set_value, so listeners hear of it, while SetValueWithoutNotify moves the handle
 * silently.
 */
#include "platform/ui/scrollbar.h"

#include <cmath>

namespace platform {
namespace {
// NaN and infinity become 0; a stored NaN would never compare equal and would defeat the unchanged
// test in the setters.
float Sanitize(float v) { return std::isfinite(v) ? Clamp(v, 0, 1) : 0; }
}  // namespace

void Scrollbar::set_value(float v) {
  v = Sanitize(v);
  if (v == value_) return;
  SetValueWithoutNotify(v);
  onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
  value_ = Sanitize(v);
  UpdateVisuals();
}

void Scrollbar::set_size(float s) {
  s = Sanitize(s);
  if (s == size_) return;
  size_ = s;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = Resolve(handleRect);
  if (!handle) return;
  // With size 0.25 and value 1 the handle spans 0.75 to 1, or 0 to 0.25 when reversed.
  const float start = value_ * (1 - size_);
  float from = start, to = start + size_;
  if (reversed()) from = 1 - (start + size_), to = 1 - start;
  Vector2 lo{0, 0}, hi{1, 1};
  (vertical() ? lo.y : lo.x) = from;
  (vertical() ? hi.y : hi.x) = to;
  handle->SetAnchors(lo, hi);
}

Rect Scrollbar::TrackRect() const {
  RectTransform* handle = Resolve(handleRect);
  RectTransform* track = handle && handle->parentRect() ? handle->parentRect() : rectTransform();
  return track ? track->ScreenRect() : Rect{};
}

float Scrollbar::Along(Vector2 screen) const { return vertical() ? screen.y : screen.x; }

void Scrollbar::OnBeginDrag(const PointerEventData& data) {
  grabOffset_ = 0;
  RectTransform* handle = Resolve(handleRect);
  if (!handle || !IsInteractable()) return;
  const Rect h = handle->ScreenRect();
  if (h.Contains(data.position)) grabOffset_ = Along(data.position) - Along(h.center());
  OnDrag(data);
}

void Scrollbar::OnDrag(const PointerEventData& data) {
  if (!IsInteractable()) return;
  const Rect track = TrackRect();
  const float length = vertical() ? track.height : track.width;
  const float start = vertical() ? track.y : track.x;
  const float travel = length * (1 - size_);
  // A handle as long as its track cannot move, and the division below needs some travel.
  if (travel <= 0) return;
  const float centre = Along(data.position) - grabOffset_;
  // A 200 pixel track from 0 with size 0.25 has 150 pixels of travel; a centre at 100 gives (100 -
  // 0 - 25) / 150 = 0.5.
  float t = (centre - start - length * size_ / 2) / travel;
  if (reversed()) t = 1 - t;
  set_value(t);
}

}  // namespace platform
