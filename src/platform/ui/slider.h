#pragma once
// A value between minValue and maxValue shown by a fill (and an optional
// handle) along the slider; also the progress bar of the loading overlays.
// `value` may be written directly: it is clamped, the fill follows at the
// next layout pass and listeners hear of a change once per frame. Dragging
// on an interactable slider sets the value from the pointer.
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Slider final : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  Direction direction = Direction::LeftToRight;
  UiRef<RectTransform> fillRect;
  UiRef<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float ClampedValue() const;
  float normalizedValue() const;
  void set_normalizedValue(float normalized);
  // Sets the value without telling the listeners.
  void SetValueWithoutNotify(float v);

  void Update() override { NotifyIfChanged(); }
  void ApplyLayout() override { UpdateVisuals(); }
  void UpdateVisuals();

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& data) override { SetFromPointer(data.position); }
  void OnDrag(const PointerEventData& data) override { SetFromPointer(data.position); }

 private:
  void NotifyIfChanged();
  void SetFromPointer(Vector2 screen);
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }

  float notified_ = 0;
};

}  // namespace platform
