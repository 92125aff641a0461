#pragma once
// Per-element layout settings: leave the element out of its parent's
// layout group, or give it preferred sizes (negative: not set).
#include "platform/core/component.h"

namespace platform {

class LayoutElement final : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;
};

}  // namespace platform
