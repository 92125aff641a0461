#pragma once
// Routes the pointer and the keyboard to the interface, once per frame
// before the other components update (executionOrder kExecutionOrder):
// - ray cast: the UI objects under a screen point, topmost first (higher
//   canvas sortingOrder, then later in drawing order); only active,
//   enabled graphics with raycastTarget, inside the masks above them;
// - the pointer is the first touch while there is one, else the mouse
//   with button 0;
// - hover, press and click go to the nearest Selectable above the topmost
//   hit (a non-interactable one swallows them); a click needs press and
//   release on the same control and no drag in between;
// - a press selects the control pressed (an input field takes the keyboard
//   focus) and a press anywhere else deselects it;
// - drags go to the nearest drag handler above the press (scroll views,
//   bars, sliders), after the pointer has moved pixelDragThreshold pixels
//   (at once for a bar or slider pressed directly);
// - the wheel goes to the nearest scroll handler above the pointer;
// - FrameEvents(): the frame's interface events for key capture;
// - while a ModalDialog is shown, presses reach only its elements and the
//   pointer is over the interface wherever it is.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/input/interface_event.h"
#include "platform/base/math.h"
#include "platform/core/object.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

class Graphic;
class Selectable;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
};

class EventSystem final : public Component {
 public:
  static constexpr int kExecutionOrder = -10000;

  EventSystem() { executionOrder = kExecutionOrder; }

  // The event system in charge: the last one made current (by its start or
  // MakeCurrent), while it lives.
  static EventSystem* current();
  void MakeCurrent();

  int pixelDragThreshold = 10;

  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  // Whether a UI object is under the pointer now.
  bool IsPointerOverGameObject();
  Vector2 pointerPosition() const;

  GameObject* currentSelectedGameObject() const;
  Selectable* currentSelected() const { return selected_.get(); }
  void SetSelected(Selectable* selectable);

  const std::vector<InterfaceEvent>& FrameEvents() const { return events_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Pointer {
    Vector2 position;
    bool down = false, held = false, up = false, touch = false;
  };
  Pointer ReadPointer() const;
  void CollectEvents(const Pointer& pointer);
  void UpdateHover(Selectable* over);
  void Press(GameObject* top, const PointerEventData& data);
  void Drag(const PointerEventData& data);
  void Release(GameObject* top, const PointerEventData& data);
  void Scroll(GameObject* top, const PointerEventData& data);
  void DropLostSelection();

  std::vector<InterfaceEvent> events_;
  std::vector<RaycastResult> hits_;
  std::int64_t hitsFrame_ = -1;
  Vector2 hitsPosition_;
  Vector2 lastPosition_;
  Vector2 pressPosition_;
  Ref<Selectable> hovered_;
  Ref<Selectable> pressed_;
  Ref<UiBehaviour> dragTarget_;
  Ref<Selectable> selected_;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  bool pressActive_ = false;
};

}  // namespace platform
