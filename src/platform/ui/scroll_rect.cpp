/*
 * Scrolls by changing the content's anchoredPosition, while all measuring is done in screen
 * pixels. Drags, the wheel, Reveal and the normalized setters go through MoveContent, which
 * converts pixels to the content's units and lets KeepInside close any gap. LateUpdate then
 * attaches the scrollbars, clamps again, passes the position on to the bars and reports a change.
 * links_ holds what ties the bars to this object: their listeners, the syncing flag and the last
 * reported position.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

namespace platform {
namespace {

float Hidden(float viewSize, float contentSize) { return std::fmax(0.f, contentSize - viewSize); }

// Normalized position along one axis: 0 with the content's low end in view,
// 1 with its high end; `whole` when nothing is hidden.
float AxisPosition(float viewLow, float viewSize, float contentLow, float contentSize, float whole) {
  const float hidden = Hidden(viewSize, contentSize);
  // Avoids dividing by next to nothing. With 300 pixels hidden, the view's low end at 100 and the
  // content's at 0, the result is 100 / 300, about 0.33.
  if (hidden <= 0.5f) return whole;
  return Clamp((viewLow - contentLow) / hidden, 0, 1);
}

}  // namespace

ScrollRect::Bounds ScrollRect::Measure() const {
  Bounds b;
  RectTransform* c = Resolve(content);
  RectTransform* v = Resolve(viewport);
  // Without a viewport of its own, the scroll view's rectangle is the view.
  if (!v) v = rectTransform();
  if (!c || !v) return b;
  b.view = v->ScreenRect();
  b.content = c->ScreenRect();
  const RectTransform* parent = c->parentRect();
  // Screen pixels per unit of the content's parent, the units anchoredPosition is in. A zero scale
  // makes the bounds invalid, because moves are divided by it.
  b.unit = parent ? parent->space().scale : Vector2{1, 1};
  b.valid = b.unit.x != 0 && b.unit.y != 0;
  return b;
}

Vector2 ScrollRect::normalizedPosition() const {
  const Bounds b = Measure();
  if (!b.valid) return {0, 1};
  return {AxisPosition(b.view.x, b.view.width, b.content.x, b.content.width, 0),
          AxisPosition(b.view.y, b.view.height, b.content.y, b.content.height, 1)};
}

void ScrollRect::set_normalizedPosition(Vector2 p) {
  const Bounds b = Measure();
  if (!b.valid) return;
  const float x = Clamp(p.x, 0, 1), y = Clamp(p.y, 0, 1);
  // The inverse of AxisPosition: with the view's low end at 100, 300 pixels hidden and x = 0.5,
  // the content's low end goes to -50, which reads back as 150 / 300.
  const float targetX = b.view.x - x * Hidden(b.view.width, b.content.width);
  const float targetY = b.view.y - y * Hidden(b.view.height, b.content.height);
  MoveContent({targetX - b.content.x, targetY - b.content.y});
}

void ScrollRect::set_horizontalNormalizedPosition(float x) { set_normalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::set_verticalNormalizedPosition(float y) { set_normalizedPosition({normalizedPosition().x, y}); }

namespace {

// How far to move content along one axis so [lo, hi] lands inside
// [viewLo, viewHi]; `fromHigh` aligns a span that does not fit at viewHi.
float ShiftIntoView(float lo, float hi, float viewLo, float viewHi, bool fromHigh) {
  if (hi - lo > viewHi - viewLo) return fromHigh ? viewHi - hi : viewLo - lo;
  // With a view of 0 to 100, a span of 120 to 150 moves by -50 and ends at the view's edge.
  if (lo < viewLo) return viewLo - lo;
  if (hi > viewHi) return viewHi - hi;
  return 0;
}

}  // namespace

void ScrollRect::Reveal(Rect target) {
  const Bounds b = Measure();
  if (!b.valid) return;
  Vector2 move;
  // A target wider than the view shows its left end, a taller one its top.
  if (horizontal) move.x = ShiftIntoView(target.x, target.xMax(), b.view.x, b.view.xMax(), false);
  if (vertical) move.y = ShiftIntoView(target.y, target.yMax(), b.view.y, b.view.yMax(), true);
  if (move.x != 0 || move.y != 0) MoveContent(move);
}

void ScrollRect::MoveContent(Vector2 pixels) {
  RectTransform* c = Resolve(content);
  const Bounds b = Measure();
  if (!c || !b.valid) return;
  c->anchoredPosition = c->anchoredPosition + Vector2{pixels.x / b.unit.x, pixels.y / b.unit.y};
  // Measures anew, since the bounds read above are out of date after the move.
  KeepInside();
}

// Content smaller than the view sits at the view's top left; larger content
// may not leave a gap at either end.
void ScrollRect::KeepInside() {
  RectTransform* c = Resolve(content);
  const Bounds b = Measure();
  if (!c || !b.valid) return;
  float dx = 0, dy = 0;
  // Content larger than the view can leave a gap at one end at most, so one correction per axis is
  // enough.
  if (b.content.width <= b.view.width) {
    dx = b.view.x - b.content.x;
  } else if (b.content.x > b.view.x) {
    dx = b.view.x - b.content.x;
  } else if (b.content.xMax() < b.view.xMax()) {
    dx = b.view.xMax() - b.content.xMax();
  }
  if (b.content.height <= b.view.height) {
    dy = b.view.yMax() - b.content.yMax();
  } else if (b.content.yMax() < b.view.yMax()) {
    dy = b.view.yMax() - b.content.yMax();
  } else if (b.content.y > b.view.y) {
    dy = b.view.y - b.content.y;
  }
  if (dx != 0 || dy != 0) c->anchoredPosition = c->anchoredPosition + Vector2{dx / b.unit.x, dy / b.unit.y};
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  MoveContent({horizontal ? data.delta.x : 0, vertical ? data.delta.y : 0});
}

void ScrollRect::OnScroll(const PointerEventData& data) {
  Vector2 notches = data.scrollDelta;
  // In a view that scrolls only sideways the ordinary wheel drives the horizontal axis: notches
  // (0, 2) become (2, 0).
  if (!vertical && horizontal && std::fabs(notches.y) > std::fabs(notches.x)) notches = {notches.y, 0};
  const Bounds b = Measure();
  if (!b.valid) return;
  // The wheel turned up shows what lies above: the content moves down.
  const Vector2 units{horizontal ? notches.x * scrollSensitivity : 0, vertical ? -notches.y * scrollSensitivity : 0};
  // scrollSensitivity is in the content's units per notch, while MoveContent expects pixels.
  MoveContent({units.x * b.unit.x, units.y * b.unit.y});
}

void ScrollRect::LateUpdate() {
  // The order matters: a bar just assigned must be linked before it is synced, and content that
  // changed size must be clamped before its position is read.
  Link();
  KeepInside();
  SyncScrollbars();
  const Vector2 now = normalizedPosition();
  if (links_->reported && now == links_->lastPosition) return;
  // The first position is only recorded; listeners hear of changes after it.
  const bool first = !links_->reported;
  links_->reported = true;
  links_->lastPosition = now;
  if (!first) onValueChanged.Invoke(now);
}

void ScrollRect::SyncScrollbars() {
  const Bounds b = Measure();
  if (!b.valid) return;
  const Vector2 p = normalizedPosition();
  // While this is set SetAxisFromBar ignores the bars, so writing to them here cannot scroll the
  // content in turn.
  links_->syncing = true;
  auto sync = [this](Scrollbar* bar, float view, float content, float value) {
    if (!bar) return;
    // The handle's size is the visible share: a view of 200 over content of 500 gives 0.4. Empty
    // content gives a full bar.
    bar->set_size(content > 0 ? Clamp(view / content, 0, 1) : 1);
    bar->SetValueWithoutNotify(value);
    if (hideBarsWithNothingToScroll && bar->gameObject().activeSelf() != (bar->size() < 1))
      bar->gameObject().SetActive(bar->size() < 1);
  };
  sync(Resolve(horizontalScrollbar), b.view.width, b.content.width, p.x);
  sync(Resolve(verticalScrollbar), b.view.height, b.content.height, p.y);
  links_->syncing = false;
}

void ScrollRect::SetAxisFromBar(int axis, float value) {
  if (links_->syncing) return;
  // The other axis is read back so that it keeps its place.
  Vector2 p = normalizedPosition();
  (axis == 0 ? p.x : p.y) = value;
  set_normalizedPosition(p);
}

void ScrollRect::Link() {
  Scrollbar* bars[2] = {Resolve(horizontalScrollbar), Resolve(verticalScrollbar)};
  for (int axis = 0; axis < 2; ++axis) {
    // Runs every frame, so an unchanged bar must be skipped or it would gather one listener after
    // another. The old listener is removed before its id is overwritten.
    if (links_->bars[axis].get() == bars[axis]) continue;
    if (Scrollbar* old = links_->bars[axis].get()) old->onValueChanged.RemoveListener(links_->ids[axis]);
    links_->bars[axis] = Ref<Scrollbar>(bars[axis]);
    if (bars[axis])
      links_->ids[axis] = bars[axis]->onValueChanged.AddListener([this, axis](float v) { SetAxisFromBar(axis, v); });
  }
}

void ScrollRect::Unlink() {
  // The listeners capture this object, so they must not outlive it on the bars.
  for (int axis = 0; axis < 2; ++axis)
    if (Scrollbar* bar = links_->bars[axis].get()) bar->onValueChanged.RemoveListener(links_->ids[axis]);
}

}  // namespace platform
