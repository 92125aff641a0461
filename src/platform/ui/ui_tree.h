#pragma once
// Walks a self-drawing canvas's tree in drawing order (depth first, sibling
// order), handing each active interface object its screen placement and the
// clip of the masks above it. Objects without a RectTransform end the walk
// below them; nested canvases that sort themselves are left to their own walk.
#include <typeinfo>

#include "platform/ui/canvas.h"
#include "platform/core/game_object.h"
#include "platform/base/math.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace platform {

struct UiNode {
  RectTransform& rectTransform;
  UiSpace space;
  Rect localRect;   // relative to the pivot
  Rect screenRect;  // in screen pixels
  bool clipped = false;
  Rect clip;        // screen pixels, when clipped
  bool Visible(Vector2 screenPoint) const {
    return screenRect.Contains(screenPoint) && (!clipped || clip.Contains(screenPoint));
  }
};

class UiTree {
 public:
  // Calls visit(const UiNode&) for every active object of the canvas's tree.
  // The visit may change the object's own size and its children's layout;
  // the object is placed again before its children are.
  template <class Visit>
  static void Walk(Canvas& canvas, Visit&& visit);

  static Rect Intersect(Rect a, Rect b);

 private:
  struct Parent {
    const UiSpace* space;  // nullptr for the walk's root
    Rect localRect;
    bool clipped;
    Rect clip;
  };
  struct Traits;
  static Traits TraitsOf(const GameObject& object);
  static UiNode Place(RectTransform& rt, const Parent& parent);
  template <class Visit>
  static void Enter(RectTransform& rt, const Parent& parent, Visit& visit);
};

inline Rect UiTree::Intersect(Rect a, Rect b) {
  const float x0 = std::fmax(a.x, b.x), y0 = std::fmax(a.y, b.y);
  const float x1 = std::fmin(a.xMax(), b.xMax()), y1 = std::fmin(a.yMax(), b.yMax());
  return {x0, y0, std::fmax(0.f, x1 - x0), std::fmax(0.f, y1 - y0)};
}

inline UiNode UiTree::Place(RectTransform& rt, const Parent& parent) {
  const UiSpace space = parent.space ? rt.ChildSpace(*parent.space, parent.localRect) : rt.space();
  const Rect local = parent.space ? rt.RectIn({parent.localRect.width, parent.localRect.height}) : rt.rect();
  return UiNode{rt, space, local, space.ToScreen(local), parent.clipped, parent.clip};
}

template <class Visit>
void UiTree::Walk(Canvas& canvas, Visit&& visit) {
  RectTransform* root = canvas.gameObject().GetComponent<RectTransform>();
  if (root) Enter(*root, Parent{nullptr, Rect{}, false, Rect{}}, visit);
}

// What the walk needs to know of an object, found in one pass over its
// components (the walk runs several times a frame over every element).
struct UiTree::Traits {
  RectTransform* rect = nullptr;
  bool masks = false;
  bool sortsItself = false;
};

inline UiTree::Traits UiTree::TraitsOf(const GameObject& object) {
  Traits traits;
  for (const auto& c : object.components()) {
    if (c->destroyPending()) continue;
    const std::type_info& type = typeid(*c);
    if (type == typeid(RectTransform)) {
      if (!traits.rect) traits.rect = static_cast<RectTransform*>(c.get());
    } else if (type == typeid(RectMask2D)) {
      traits.masks = traits.masks || c->enabled();
    } else if (type == typeid(Canvas)) {
      traits.sortsItself = static_cast<const Canvas*>(c.get())->overrideSorting;
    }
  }
  return traits;
}

template <class Visit>
void UiTree::Enter(RectTransform& rt, const Parent& parent, Visit& visit) {
  visit(static_cast<const UiNode&>(Place(rt, parent)));
  const UiNode node = Place(rt, parent);
  Parent self{&node.space, node.localRect, node.clipped, node.clip};
  if (TraitsOf(rt.gameObject()).masks) {
    self.clip = self.clipped ? Intersect(self.clip, node.screenRect) : node.screenRect;
    self.clipped = true;
  }
  const Transform& t = rt.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeSelf() || child.destroyPending()) continue;
    const Traits traits = TraitsOf(child);
    if (traits.rect && !traits.sortsItself) Enter(*traits.rect, self, visit);
  }
}

}  // namespace platform
