#pragma once
// A dialog that owns the keyboard's Escape and Enter and the pointer while
// it is shown, over everything drawn beneath it. Put it on the dialog's
// outermost object (the dimmed layer over the screen, or the box itself).
//
// Of the dialogs shown, the topmost is the one shown last. Every frame,
// before the event system and every other component:
// - Escape pressed: the topmost dialog runs onEscape (by default it hides
//   its object) and the press is used up (Input::Use), so nothing beneath
//   (a panel, a menu, a key capture) sees it, its release included;
// - Enter (Return or the keypad's Enter) pressed: the topmost dialog runs
//   onEnter when it has one and uses the press up; an input field of the
//   dialog then keeps its focus instead of ending its edit;
// - the pointer: presses and clicks reach only the topmost dialog's own
//   elements, and the pointer counts as over the interface everywhere, so
//   the world beneath takes no press either.
// A dialog shown anew selects `focus` (an input field then takes the
// keyboard). Components that read other keys while a dialog may be shown
// ask AnyShown() and rest.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {

class Selectable;

class ModalDialog final : public Component {
 public:
  // Before the event system, so a used press never reaches its events.
  static constexpr int kExecutionOrder = -10001;

  ModalDialog() { executionOrder = kExecutionOrder; }

  // Escape; unset: hide this object.
  std::function<void()> onEscape;
  // Enter; unset: Enter is left to what has the focus.
  std::function<void()> onEnter;
  // Selected whenever the dialog is shown anew.
  Ref<Selectable> focus;

  // The shown dialog shown last, or none.
  static ModalDialog* Topmost();
  static bool AnyShown() { return Topmost() != nullptr; }
  // Whether `object` is the topmost dialog or inside it; true for any
  // object while no dialog is shown.
  static bool Reaches(const GameObject& object);

  void Start() override;
  void Update() override;

 private:
  // Order in which the shown dialogs were shown, kept up by Topmost().
  long long shownOrder_ = 0;
  long long lastSeenFrame_ = -2;
};

}  // namespace platform
