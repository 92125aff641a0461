/*
 * Resizes the element to its measured preferred size on the axes that ask for it, and does nothing
 * without a RectTransform.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void ContentSizeFitter::SetLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  using Axis = RectTransform::Axis;
  if (horizontalFit == FitMode::PreferredSize)
    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, LayoutUtility::GetPreferredSize(*rt, Axis::Horizontal));
  // Measured only now, after the horizontal resize, so the height is taken at the new width.
  if (verticalFit == FitMode::PreferredSize)
    rt->SetSizeWithCurrentAnchors(Axis::Vertical, LayoutUtility::GetPreferredSize(*rt, Axis::Vertical));
}

}  // namespace platform
