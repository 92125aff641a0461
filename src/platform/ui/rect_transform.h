#pragma once
// The rectangle of an interface object, placed inside its parent's rectangle
// by anchors:
// - anchorMin/anchorMax: fractions of the parent's rectangle where the
//   element's corners are anchored (equal anchors: a fixed-size element
//   anchored to one point; apart: an element that stretches with its parent);
// - sizeDelta: the element's size minus the anchors' span;
// - pivot: fraction of the element's own rectangle that sits at the anchor
//   point plus anchoredPosition, and around which it scales;
// - offsetMin/offsetMax: its lower-left and upper-right corners relative to
//   the anchored corners (another way to read and write the same values).
//
// A root element (no RectTransform parent) carrying a Canvas covers the
// whole screen, in canvas units (screen pixels divided by the canvas scale);
// any other root is placed inside the screen as if it were its parent.
// Screen coordinates are window pixels with the origin at the lower left.
// The object's Transform.localScale scales the element around its pivot
// (a negative x mirrors it); its Transform position is not used.
#include "platform/core/component.h"
#include "platform/base/math.h"

namespace platform {

// Maps an element's local coordinates (origin at its pivot) to screen pixels.
struct UiSpace {
  Vector2 origin;
  Vector2 scale{1, 1};
  Vector2 ToScreen(Vector2 local) const { return {origin.x + local.x * scale.x, origin.y + local.y * scale.y}; }
  Vector2 ToLocal(Vector2 screen) const;
  // A local rectangle in screen pixels, its size positive even when mirrored.
  Rect ToScreen(Rect local) const;
};

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};

  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void set_offsetMin(Vector2 value);
  void set_offsetMax(Vector2 value);
  // Makes the element `size` long along one axis without moving its anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // The element's rectangle in its own units, relative to its pivot.
  Rect rect() const;
  // The same, for a parent rectangle of the given size.
  Rect RectIn(Vector2 parentSize) const;
  RectTransform* parentRect() const;

  UiSpace space() const;
  // The screen placement of a child, given its parent's placement and rectangle.
  UiSpace ChildSpace(const UiSpace& parentSpace, const Rect& parentRectangle) const;

  // The element's rectangle in screen pixels.
  Rect ScreenRect() const;
  // Lower-left, upper-left, upper-right, lower-right, in screen pixels.
  void GetWorldCorners(Vector2 corners[4]) const;
  bool Contains(Vector2 screenPoint) const { return ScreenRect().Contains(screenPoint); }
  Vector2 TransformPoint(Vector2 local) const { return space().ToScreen(local); }
  Vector2 InverseTransformPoint(Vector2 screen) const { return space().ToLocal(screen); }

 private:
  bool IsCanvasRoot() const;
};

}  // namespace platform
