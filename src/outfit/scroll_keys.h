#pragma once
// The keyboard's way through a scroll view shown in a panel: Up and Down
// move it by a wheel notch, Page Up and Page Down by what it shows less a
// notch (so a line stays in sight), Home and End to its ends. It rests
// while a text field takes the keys and while a dialog it is not in lies
// over it.
#include "platform/core/component.h"

namespace platform {
class ScrollRect;
}

namespace outfit {

class ScrollKeys final : public platform::Component {
 public:
  platform::ScrollRect* scroll = nullptr;

  void Update() override;
};

}  // namespace outfit
