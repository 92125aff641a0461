#pragma once
// Keeps its element on the part of the screen that notches and rounded
// corners leave free: in every layout pass its anchors become the safe
// rectangle's fractions of the screen and its offsets zero, so what is
// built inside it lays out in the safe area as the screen turns or the
// window changes size. Its parent covers the whole screen (a canvas root).
#include "platform/ui/ui_behaviour.h"

namespace platform {

class SafeAreaFitter final : public UiBehaviour {
 public:
  void ApplyLayout() override;
};

}  // namespace platform
