#pragma once
// A bar whose handle shows which part of a longer content is in view: size
// is the shown fraction (0 ... 1), value the position (0 ... 1, from the
// start of `direction`). Dragging moves the handle (a press on the track
// brings the handle's centre under the pointer); a linked ScrollRect follows
// through onValueChanged and writes value and size back as its content moves.
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Scrollbar final : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UiRef<RectTransform> handleRect;
  Direction direction = Direction::BottomToTop;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  float size() const { return size_; }
  // Moves the handle and tells the listeners (nothing when unchanged).
  void set_value(float v);
  void SetValueWithoutNotify(float v);
  void set_size(float s);

  void Start() override { UpdateVisuals(); }
  void ApplyLayout() override { UpdateVisuals(); }
  void UpdateVisuals();

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 private:
  bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  float Along(Vector2 screen) const;
  Rect TrackRect() const;

  float value_ = 0;
  float size_ = 0.2f;
  float grabOffset_ = 0;  // pointer minus handle centre along the track, pixels
};

}  // namespace platform
