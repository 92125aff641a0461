/*
 * Turns a frame's pointer and keyboard state into calls on interface controls. Update lays out the
 * canvases, reads the pointer, casts it against the graphics and feeds the topmost hit to hover,
 * press, drag, release and scroll, in that order. What Press stores in the members steers Drag and
 * Release in later frames until the pointer is let go. The hit list is shared with
 * IsPointerOverGameObject, which reuses it within the frame. An event system that finds another
 * one current leaves all this work to it.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/modal_dialog.h"
#include "platform/input/key_code.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_registry.h"
#include "platform/ui/ui_tree.h"
#include "platform/base/utf8.h"

namespace platform {
namespace {

constexpr int kMouseButtons = 3;

bool IsLive(const Component& c) { return c.enabled() && !c.destroyPending(); }

// The nearest component at or above `object` that `pick` accepts.
template <class T, class Pick>
T* FindAbove(GameObject* object, Pick pick) {
  // The object itself is tried before its parents, and a null object gives null, so callers can
  // pass an empty hit straight in.
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* found = dynamic_cast<T*>(c.get()); found && IsLive(*found) && pick(*found)) return found;
  return nullptr;
}

// Non-interactable controls are accepted too, so a disabled button hides a control further up
// instead of letting the press through to it.
Selectable* SelectableAbove(GameObject* object) {
  return FindAbove<Selectable>(object, [](const Selectable&) { return true; });
}

bool IsMouseKey(KeyCode k) { return k >= KeyCode::Mouse0 && k <= KeyCode::Mouse6; }

}  // namespace

EventSystem* EventSystem::current() {
  if (!Engine::HasCurrent()) return nullptr;
  return UiRegistry::Current().eventSystem.get();
}

void EventSystem::MakeCurrent() { UiRegistry::Current().eventSystem = Ref<EventSystem>(this); }

void EventSystem::Start() {
  EventSystem* now = current();
  // A second event system that starts does not displace one that is still active and enabled.
  if (!now || !now->isActiveAndEnabled()) MakeCurrent();
}

void EventSystem::OnDestroy() {
  // Only its own registration is cleared; another system may have become current since.
  if (current() == this) UiRegistry::Current().eventSystem = Ref<EventSystem>();
}

void EventSystem::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) const {
  out.clear();
  std::vector<Canvas*> order;
  Canvas::GetDrawOrder(order);
  for (Canvas* canvas : order) {
    UiTree::Walk(*canvas, [&](const UiNode& node) {
      if (!node.Visible(point)) return;
      for (auto& c : node.rectTransform.gameObject().components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (graphic && IsLive(*graphic) && graphic->raycastTarget)
          out.push_back({&node.rectTransform.gameObject(), graphic});
      }
    });
  }
  // The walk yields drawing order, bottom first; reversed, the front of the list is the topmost
  // hit, which Update relies on.
  std::reverse(out.begin(), out.end());
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 point) const {
  std::vector<RaycastResult> out;
  RaycastAll(point, out);
  return out;
}

Vector2 EventSystem::pointerPosition() const { return ReadPointer().position; }

bool EventSystem::IsPointerOverGameObject() {
  const Vector2 p = pointerPosition();
  const std::int64_t frame = Engine::Current().time.frameCount;
  // The cached hits hold for one frame and one position, so graphics shown or hidden after the
  // cast count from the next frame or pointer move.
  if (frame != hitsFrame_ || !(p == hitsPosition_)) {
    RaycastAll(p, hits_);
    hitsFrame_ = frame;
    hitsPosition_ = p;
  }
  return !hits_.empty() || ModalDialog::AnyShown();
}

EventSystem::Pointer EventSystem::ReadPointer() const {
  const Input& input = Engine::Current().input;
  Pointer p;
  if (input.touchCount() > 0) {
    const Touch& t = input.GetTouch(0);
    p.touch = true;
    p.position = t.position;
    p.down = t.phase == TouchPhase::Began;
    p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A touch that has just begun is both down and held; one that ended or was cancelled is up and
    // no longer held.
    p.held = !p.up;
    return p;
  }
  p.position = input.mousePosition();
  p.down = input.GetMouseButtonDown(0);
  p.up = input.GetMouseButtonUp(0);
  p.held = input.GetMouseButton(0);
  return p;
}

void EventSystem::CollectEvents(const Pointer& pointer) {
  const Input& input = Engine::Current().input;
  events_.clear();
  auto add = [&](InterfaceEvent::Type type) -> InterfaceEvent& {
    InterfaceEvent& e = events_.emplace_back();
    e.type = type;
    e.position = pointer.position;
    return e;
  };
  auto addKeys = [&](bool (Input::*edge)(KeyCode) const, InterfaceEvent::Type type) {
    for (KeyCode k : AllKeyCodes())
      if (k != KeyCode::None && !IsMouseKey(k) && (input.*edge)(k)) add(type).keyCode = k;
  };
  addKeys(&Input::GetKeyDown, InterfaceEvent::Type::KeyDown);
  const std::string& typed = input.inputString();
  // The loop has no step of its own: Utf8::Next advances i past the character it decodes, so a
  // character of several bytes gives one event.
  for (std::size_t i = 0; i < typed.size();) add(InterfaceEvent::Type::Character).character = Utf8::Next(typed, i);
  addKeys(&Input::GetKeyUp, InterfaceEvent::Type::KeyUp);
  for (int b = 0; b < kMouseButtons; ++b) {
    if (input.GetMouseButtonDown(b)) add(InterfaceEvent::Type::MouseDown).button = b;
    if (input.GetMouseButtonUp(b)) add(InterfaceEvent::Type::MouseUp).button = b;
  }
  if (!(input.mouseScrollDelta() == Vector2{})) add(InterfaceEvent::Type::ScrollWheel).delta = input.mouseScrollDelta();
}

void EventSystem::Update() {
  if (current() != this) {
    if (current()) return;
    MakeCurrent();
  }
  // Layout runs before the ray cast, so that hits are tested against where the elements are placed
  // in this frame.
  Canvas::RebuildLayouts();
  const Pointer pointer = ReadPointer();
  CollectEvents(pointer);
  DropLostSelection();

  RaycastAll(pointer.position, hits_);
  hitsFrame_ = Engine::Current().time.frameCount;
  hitsPosition_ = pointer.position;
  GameObject* top = hits_.empty() ? nullptr : hits_.front().gameObject;
  // Beside the topmost dialog, a press lands on the dialog itself: on
  // nothing that acts, and on nothing beneath.
  if (ModalDialog* dialog = ModalDialog::Topmost(); dialog && (!top || !ModalDialog::Reaches(*top)))
    top = &dialog->gameObject();

  PointerEventData data;
  data.position = pointer.position;
  // A press reports no movement. If the pointer was last at (10, 10) and a finger lands at (300,
  // 200), the difference of (290, 190) is a jump and not a drag.
  data.delta = pointer.down ? Vector2{} : pointer.position - lastPosition_;
  data.pressPosition = pressPosition_;
  data.scrollDelta = Engine::Current().input.mouseScrollDelta();
  lastPosition_ = pointer.position;

  // A mouse hovers even with no button held, a touch only while it is on the screen.
  const bool hovering = !pointer.touch || pointer.held || pointer.down;
  UpdateHover(hovering ? SelectableAbove(top) : nullptr);
  if (pointer.down) Press(top, data);
  // Press has just moved pressPosition_, so the copy taken before it is refreshed for the drag and
  // release handlers.
  data.pressPosition = pressPosition_;
  if (pressActive_ && pointer.held && !pointer.down) Drag(data);
  // Release is tested after Press, so a button that goes down and up within one frame still gives
  // a click.
  if (pressActive_ && pointer.up) Release(top, data);
  if (!(data.scrollDelta == Vector2{})) Scroll(top, data);
  // A touch that ends leaves nothing under the finger.
  if (pointer.touch && pointer.up) UpdateHover(nullptr);
}

void EventSystem::UpdateHover(Selectable* over) {
  if (hovered_.get() == over) return;
  if (Selectable* old = hovered_.get()) old->HandlePointerExit();
  hovered_ = Ref<Selectable>(over);
  if (over) over->HandlePointerEnter();
}

void EventSystem::Press(GameObject* top, const PointerEventData& data) {
  pressActive_ = true;
  dragging_ = false;
  eligibleForClick_ = true;
  pressPosition_ = data.position;
  Selectable* pressed = SelectableAbove(top);
  pressed_ = Ref<Selectable>(pressed);
  dragTarget_ = Ref<UiBehaviour>(FindAbove<UiBehaviour>(top, [](const UiBehaviour& b) { return b.HandlesDrag(); }));
  // The selection changes before the control hears of the press, so its handler already sees
  // itself selected. Pressing empty space or a non-interactable control clears the selection.
  SetSelected(pressed && pressed->IsInteractable() ? pressed : nullptr);
  if (pressed && pressed->IsInteractable()) pressed->HandlePointerDown(data);
  UiBehaviour* drag = dragTarget_.get();
  // When the pressed control is its own drag handler, the drag begins here and Drag skips the
  // threshold.
  if (drag && pressed && &drag->gameObject() == &pressed->gameObject() && pressed->IsInteractable()) {
    dragging_ = true;
    drag->OnBeginDrag(data);
  }
}

void EventSystem::Drag(const PointerEventData& data) {
  UiBehaviour* drag = dragTarget_.get();
  if (!drag) return;
  if (!dragging_) {
    // The distance is measured from the press, not per frame: with a threshold of 10, an offset of
    // (6, 8) has length 10 and starts the drag, while (6, 7), about 9.2, does not.
    if ((data.position - pressPosition_).Magnitude() < float(pixelDragThreshold)) return;
    dragging_ = true;
    // A drag that starts over a button belongs to the scroll view: the
    // button is released without a click.
    if (Selectable* pressed = pressed_.get(); pressed && &pressed->gameObject() != &drag->gameObject()) {
      if (pressed->isPointerDown()) pressed->HandlePointerUp(data);
      pressed_ = Ref<Selectable>();
      eligibleForClick_ = false;
    }
    drag->OnBeginDrag(data);
  }
  // A pointer held still sends no drag calls.
  if (!(data.delta == Vector2{})) drag->OnDrag(data);
}

void EventSystem::Release(GameObject* top, const PointerEventData& data) {
  pressActive_ = false;
  if (UiBehaviour* drag = dragTarget_.get(); drag && dragging_) drag->OnEndDrag(data);
  dragging_ = false;
  dragTarget_ = Ref<UiBehaviour>();
  Selectable* pressed = pressed_.get();
  // The press state is cleared before the control's handlers run; the local pointer carries the
  // control through the rest.
  pressed_ = Ref<Selectable>();
  if (!pressed) return;
  if (pressed->isPointerDown()) pressed->HandlePointerUp(data);
  // The pointer may leave the control and come back: only where it is released counts, unless a
  // drag handler on another object has taken the press over.
  if (eligibleForClick_ && SelectableAbove(top) == pressed && pressed->IsInteractable()) pressed->HandleClick(data);
}

void EventSystem::Scroll(GameObject* top, const PointerEventData& data) {
  if (auto* handler = FindAbove<UiBehaviour>(top, [](const UiBehaviour& b) { return b.HandlesScroll(); }))
    handler->OnScroll(data);
}

GameObject* EventSystem::currentSelectedGameObject() const {
  Selectable* s = selected_.get();
  return s ? &s->gameObject() : nullptr;
}

void EventSystem::SetSelected(Selectable* selectable) {
  Selectable* old = selected_.get();
  if (old == selectable) return;
  // The new selection is stored first, so a deselect handler sees it. That handler may also select
  // something else, so the check below keeps a control that has already lost the selection from
  // being told it has it.
  selected_ = Ref<Selectable>(selectable);
  if (old) old->HandleDeselect();
  if (selectable && selected_.get() == selectable) selectable->HandleSelect();
}

void EventSystem::DropLostSelection() {
  Selectable* s = selected_.get();
  if (s && !s->IsInteractable()) SetSelected(nullptr);
}

}  // namespace platform
