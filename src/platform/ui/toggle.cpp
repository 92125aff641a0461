/*
 * Stores the on/off state and shows the mark by enabling its graphic, both before listeners are
 * told of a change.
 */
#include "platform/ui/toggle.h"

namespace platform {

void Toggle::set_isOn(bool on) {
  if (isOn_ == on) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* mark = Resolve(graphic)) mark->set_enabled(isOn_);
}

void Toggle::HandleClick(const PointerEventData&) { set_isOn(!isOn_); }

}  // namespace platform
