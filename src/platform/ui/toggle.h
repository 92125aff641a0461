#pragma once
// An on/off control: a click flips isOn; the check-mark graphic shows while
// it is on.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Toggle final : public Selectable {
 public:
  UiRef<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Changes the state and tells the listeners (nothing when unchanged).
  void set_isOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Start() override { ShowGraphic(); }
  void HandleClick(const PointerEventData&) override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace platform
