#pragma once
// Sizes its element to the preferred size of what it holds (its grid's
// cells, its label's text) on the axes set to PreferredSize; the width is
// fitted first, since a wrapped text's height depends on it.
#include "platform/ui/ui_behaviour.h"

namespace platform {

class ContentSizeFitter final : public UiBehaviour {
 public:
  enum class FitMode { Unconstrained, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout();
  void ApplyLayout() override { SetLayout(); }
  void LateUpdate() override { SetLayout(); }
};

}  // namespace platform
