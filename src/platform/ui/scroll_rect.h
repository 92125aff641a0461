#pragma once
// A scroll view: a content element larger than its viewport, moved by
// dragging, by the wheel over it and by linked scroll bars, and kept inside
// the viewport's bounds (content smaller than the viewport stays at its top
// left). The viewport should carry a RectMask2D so the content is clipped.
//
// normalizedPosition: 0 ... 1 on each axis, (0, 0) the content's lower-left
// end in view, (0, 1) its top. Wheel notches move scrollSensitivity canvas
// units; a view that scrolls only sideways takes the vertical wheel too.
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/base/transient.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/ui_event.h"

namespace platform {

class ScrollRect final : public UiBehaviour {
 public:
  UiRef<RectTransform> content;
  UiRef<RectTransform> viewport;  // none: this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  float scrollSensitivity = 30;
  UiRef<Scrollbar> horizontalScrollbar;
  UiRef<Scrollbar> verticalScrollbar;
  // A bar whose content is all in view is hidden rather than drawn as a
  // thumb filling its track.
  bool hideBarsWithNothingToScroll = false;
  UiEvent<Vector2> onValueChanged;

  Vector2 normalizedPosition() const;
  void set_normalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void set_horizontalNormalizedPosition(float x);
  void set_verticalNormalizedPosition(float y);
  // Scrolls the least distance that brings `target` (screen pixels) inside
  // the view, as far as the content allows; a target larger than the view
  // shows its top left.
  void Reveal(Rect target);
  // The view's rectangle in screen pixels.
  Rect ViewRect() const { return Measure().view; }

  void LateUpdate() override;
  void OnDestroy() override { Unlink(); }

  bool HandlesDrag() const override { return true; }
  void OnDrag(const PointerEventData& data) override;
  bool HandlesScroll() const override { return true; }
  void OnScroll(const PointerEventData& data) override;

 private:
  struct Bounds {
    Rect view, content;  // screen pixels
    Vector2 unit;        // pixels per canvas unit of the content's parent
    bool valid = false;
  };
  Bounds Measure() const;
  // Moves the content by a screen distance, then keeps it inside the bounds.
  void MoveContent(Vector2 pixels);
  void KeepInside();
  void SyncScrollbars();
  void Link();
  void Unlink();
  void SetAxisFromBar(int axis, float value);

  struct Links {
    Ref<Scrollbar> bars[2];
    ListenerId ids[2] = {0, 0};
    bool syncing = false;
    bool reported = false;
    Vector2 lastPosition;
  };
  Transient<Links> links_;
};

}  // namespace platform
