#pragma once
// The preferred size of an element for size fitters: a LayoutElement's
// preferred value when set, else the largest of what its grid, label and
// picture ask for.
#include "platform/ui/rect_transform.h"

namespace platform {

class LayoutUtility {
 public:
  static float GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis);
};

}  // namespace platform
