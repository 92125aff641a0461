/*
 * Start reads the platform once, and that one flag sets the grid's constraint, the axis the fitter
 * sizes, the scroll direction and the content's pivot and anchors, so all of them agree on a
 * single scroll axis. Each component is adjusted on its own, and one that is not found is skipped.
 */
#include "shell/grid_changer.h"

#include "platform/core/game_object.h"
#include "platform/services/application.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace shell {

void GridChanger::Start() {
  layout = gameObject().GetComponent<platform::GridLayoutGroup>();
  size = gameObject().GetComponent<platform::ContentSizeFitter>();
  rect = gameObject().GetComponentInParent<platform::ScrollRect>();
  rectTransform = gameObject().GetComponent<platform::RectTransform>();
  const bool phone = platform::Application::IsPhone();
  using Fit = platform::ContentSizeFitter::FitMode;
  if (layout) {
    layout->constraint = phone ? platform::GridLayoutGroup::Constraint::FixedRowCount
                               : platform::GridLayoutGroup::Constraint::Flexible;
    layout->constraintCount = 1;
    layout->childAlignment = phone ? platform::TextAnchor::MiddleLeft : platform::TextAnchor::MiddleCenter;
  }
  // The fitter sizes the content only along the scroll axis: its width on phones, its height on
  // the desktop. The other axis is left Unconstrained.
  if (size) {
    size->horizontalFit = phone ? Fit::PreferredSize : Fit::Unconstrained;
    size->verticalFit = phone ? Fit::Unconstrained : Fit::PreferredSize;
  }
  if (rect) {
    rect->horizontal = phone;
    rect->vertical = !phone;
  }
  if (!rectTransform) return;
  rectTransform->pivot = phone ? platform::Vector2{0, 0.5f} : platform::Vector2{0, 1};
  // A row that scrolls sideways is as high as its view and starts at its
  // left edge; a list that scrolls down hangs from the view's top edge.
  if (phone) {
    rectTransform->SetAnchors({0, 0}, {0, 1});
    // The anchors span the parent's full height, so a height delta of 0 means exactly that height.
    // The width is kept as it was, being the fitter's to set.
    rectTransform->sizeDelta = {rectTransform->sizeDelta.x, 0};
    rectTransform->anchoredPosition = {0, 0};
  }
}

}  // namespace shell
