/*
 * Derives a control's visual state from its flags and sends the matching colour to a graphic. The
 * Handle hooks record pointer and focus facts, then call ApplyTint, which works the state out
 * afresh. Since the state is not cached, LateUpdate can run the same path and pick up changes that
 * no hook reports, such as a new colour block.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"

namespace platform {

void Selectable::set_interactable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  // interactable_ is just the control's own setting; a disabled, dying or inactive one does not
  // react either.
  return interactable_ && enabled() && !destroyPending() && gameObject().activeInHierarchy();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // The order decides: a held press whose pointer has slid off the control falls through to
  // Selected or Normal.
  if (pointer_->down && pointer_->inside) return SelectionState::Pressed;
  if (pointer_->selected) return SelectionState::Selected;
  if (pointer_->inside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Graphic* Selectable::target() const {
  if (Graphic* g = Resolve(targetGraphic)) return g;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
  Graphic* graphic = target();
  if (!graphic) return;
  Color tint = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal: tint = colors.normalColor; break;
    case SelectionState::Highlighted: tint = colors.highlightedColor; break;
    case SelectionState::Pressed: tint = colors.pressedColor; break;
    case SelectionState::Selected: tint = colors.selectedColor; break;
    case SelectionState::Disabled: tint = colors.disabledColor; break;
  }
  const float m = colors.colorMultiplier;
  // A multiplier of 2 turns 0.4 into 0.8, but 0.7 into 1 rather than 1.4.
  graphic->SetStateTint({Clamp(tint.r * m, 0, 1), Clamp(tint.g * m, 0, 1), Clamp(tint.b * m, 0, 1), Clamp(tint.a * m, 0, 1)});
}

void Selectable::HandlePointerEnter() {
  pointer_->inside = true;
  ApplyTint();
}

void Selectable::HandlePointerExit() {
  pointer_->inside = false;
  ApplyTint();
}

void Selectable::HandlePointerDown(const PointerEventData&) {
  pointer_->down = true;
  ApplyTint();
}

void Selectable::HandlePointerUp(const PointerEventData&) {
  pointer_->down = false;
  ApplyTint();
}

void Selectable::HandleSelect() {
  pointer_->selected = true;
  ApplyTint();
}

void Selectable::HandleDeselect() {
  pointer_->selected = false;
  ApplyTint();
}

}  // namespace platform
