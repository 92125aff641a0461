#pragma once
// A push button: a click (press and release over it while interactable)
// calls its onClick listeners.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Button final : public Selectable {
 public:
  UiEvent<> onClick;

  void HandleClick(const PointerEventData&) override { onClick.Invoke(); }
};

}  // namespace platform
