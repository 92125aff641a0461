#pragma once
// Base of the interface controls the pointer can operate: an interactable
// flag and the colour block that tints the target graphic by state. The event
// system drives the Handle* hooks: the pointer entering and leaving, pressing
// and releasing, a click (press and release on the same control), and the
// control becoming or ceasing to be the selected one (keyboard focus).
//
// A control that is not interactable still catches the pointer: a press on
// it reaches nothing below it, and it does not react.
#include "platform/ui/color_block.h"
#include "platform/ui/graphic.h"
#include "platform/base/transient.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/ui_ref.h"

namespace platform {

class Selectable : public UiBehaviour {
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  ColorBlock colors;
  UiRef<Graphic> targetGraphic;  // none: the Graphic on this object

  bool interactable() const { return interactable_; }
  void set_interactable(bool on);
  // Interactable, enabled and on an active object.
  bool IsInteractable() const;

  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointer_->inside; }
  bool isPointerDown() const { return pointer_->down; }
  bool isSelected() const { return pointer_->selected; }
  Graphic* target() const;

  virtual void HandlePointerEnter();
  virtual void HandlePointerExit();
  virtual void HandlePointerDown(const PointerEventData& data);
  virtual void HandlePointerUp(const PointerEventData& data);
  virtual void HandleClick(const PointerEventData&) {}
  virtual void HandleSelect();
  virtual void HandleDeselect();

  void LateUpdate() override { ApplyTint(); }

 protected:
  void ApplyTint();

 private:
  struct PointerState {
    bool inside = false, down = false, selected = false;
  };
  bool interactable_ = true;
  Transient<PointerState> pointer_;
};

}  // namespace platform
