#pragma once
// Keeps a scroll bar from taking presses meant for the world: the bar is
// enabled only while the pointer is over the interface.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/scrollbar.h"

namespace tools {

class Unclick : public platform::Component {
 public:
  platform::Ref<platform::Scrollbar> scrollbar;  // none: the bar on this object

  void Start() override;
  void Update() override;
};

}  // namespace tools
