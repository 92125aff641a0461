/*
 * Turns anchors, pivot and offsets into rectangles and screen placement on demand. rect() climbs
 * the parents for sizes and space() climbs them for origin and scale, both ending at a canvas root
 * or at the screen. No result is stored, so a changed field counts from the next call, and every
 * call pays for the climb again.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/canvas.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {
namespace {

Vector2 ScreenSize() {
  const Screen& s = Engine::Current().screen;
  return {float(s.width), float(s.height)};
}

float AxisValue(Vector2 v, RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? v.x : v.y; }

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

Vector2 UiSpace::ToLocal(Vector2 screen) const {
  // A zero scale has no inverse, so that axis yields 0 in place of a division by zero.
  auto inverse = [](float v, float s) { return s == 0 ? 0.f : v / s; };
  return {inverse(screen.x - origin.x, scale.x), inverse(screen.y - origin.y, scale.y)};
}

Rect UiSpace::ToScreen(Rect local) const {
  const Vector2 a = ToScreen(Vector2{local.x, local.y});
  const Vector2 b = ToScreen(Vector2{local.xMax(), local.yMax()});
  // A negative scale swaps the corners: local x from -10 to 30 with origin 100 and scale -1 maps
  // to 110 and 70, giving x0 = 70 and width 40.
  const float x0 = std::fmin(a.x, b.x), y0 = std::fmin(a.y, b.y);
  return {x0, y0, std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition - Times(sizeDelta, pivot); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition + Times(sizeDelta, Vector2{1 - pivot.x, 1 - pivot.y});
}

void RectTransform::set_offsetMin(Vector2 value) {
  const Vector2 shift = value - offsetMin();
  sizeDelta = sizeDelta - shift;
  // The pivot moves by its share of the shift so the opposite corner stays put. With width 100, a
  // centred pivot and position 0, raising the low edge from -50 to -30 gives width 80 and position
  // 10, and the high edge remains at 50.
  anchoredPosition = anchoredPosition + Times(shift, Vector2{1 - pivot.x, 1 - pivot.y});
}

void RectTransform::set_offsetMax(Vector2 value) {
  const Vector2 shift = value - offsetMax();
  sizeDelta = sizeDelta + shift;
  anchoredPosition = anchoredPosition + Times(shift, pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const RectTransform* parent = parentRect();
  const Vector2 parentSize = parent ? Vector2{parent->rect().width, parent->rect().height} : ScreenSize();
  // The anchors already supply this much: in a parent 400 wide, anchors 0 and 0.5 span 200, so a
  // size of 250 needs a sizeDelta of 50.
  const float span = AxisValue(anchorMax - anchorMin, axis) * AxisValue(parentSize, axis);
  (axis == Axis::Horizontal ? sizeDelta.x : sizeDelta.y) = size - span;
}

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// A Canvas below another RectTransform is placed like an ordinary element.
bool RectTransform::IsCanvasRoot() const { return !parentRect() && gameObject().GetComponent<Canvas>(); }

Rect RectTransform::rect() const {
  if (IsCanvasRoot()) {
    // A canvas root ignores its own anchors and sizeDelta; a 1920 by 1080 screen at scale 2 gives
    // 960 by 540 units.
    const Vector2 size = ScreenSize() / gameObject().GetComponent<Canvas>()->scaleFactor();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  const RectTransform* parent = parentRect();
  if (!parent) return RectIn(ScreenSize());
  const Rect pr = parent->rect();
  return RectIn({pr.width, pr.height});
}

Rect RectTransform::RectIn(Vector2 parentSize) const {
  const Vector2 size = Times(parentSize, anchorMax - anchorMin) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

UiSpace RectTransform::ChildSpace(const UiSpace& parentSpace, const Rect& pr) const {
  // For stretched anchors the reference point lies between them at the pivot's fraction.
  const Vector2 anchor{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
  const Vector2 local = Vector2{pr.x, pr.y} + Times(Vector2{pr.width, pr.height}, anchor) + anchoredPosition;
  const Vector3 s = transform().localScale();
  // The pivot is mapped with the parent's scale alone, so the element's own scale never moves it,
  // only what is measured from it.
  return {parentSpace.ToScreen(local), Times(parentSpace.scale, Vector2{s.x, s.y})};
}

UiSpace RectTransform::space() const {
  if (IsCanvasRoot()) {
    const float scale = gameObject().GetComponent<Canvas>()->scaleFactor();
    const Rect r = rect();
    // Puts the canvas's lower-left corner at screen (0, 0).
    return {Vector2{-r.x, -r.y} * scale, {scale, scale}};
  }
  if (const RectTransform* parent = parentRect()) return ChildSpace(parent->space(), parent->rect());
  return ChildSpace(UiSpace{}, Rect{0, 0, ScreenSize().x, ScreenSize().y});
}

Rect RectTransform::ScreenRect() const { return space().ToScreen(rect()); }

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
  const Rect r = rect();
  const UiSpace s = space();
  // Corners keep their local names, so under a negative scale.x the first one appears on the
  // right.
  corners[0] = s.ToScreen(Vector2{r.x, r.y});
  corners[1] = s.ToScreen(Vector2{r.x, r.yMax()});
  corners[2] = s.ToScreen(Vector2{r.xMax(), r.yMax()});
  corners[3] = s.ToScreen(Vector2{r.xMax(), r.y});
}

}  // namespace platform
