#pragma once
// The name of the item in hand, on a dark backing just right of the variant
// bar (beside the item's pictures), so the user always reads what a click
// will place. It follows the bar's length and the hand.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace placement {
class BuildSystem;
}

namespace tools {

class Switcher;

class HeldItemName : public platform::Component {
 public:
  static constexpr float kGap = 8;
  static constexpr float kPadding = 8;

  platform::Ref<placement::BuildSystem> buildSystem;
  platform::Ref<Switcher> switcher;
  platform::Ref<platform::Text> label;        // a child of `backing`
  platform::Ref<platform::RectTransform> backing;  // a sibling of the bar, the same height
  float variantStep = 0;                     // one variant button and its spacing

  void Update() override;

 private:
  std::string shownName_ = "\n";
  int shownVariants_ = -1;
};

}  // namespace tools
