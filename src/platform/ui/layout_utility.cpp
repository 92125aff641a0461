/*
 * Asks an object's components for their wishes along one axis, passing over disabled ones. A value
 * set on the LayoutElement ends the search at once; otherwise the largest answer wins, and 0 is
 * returned when there is none.
 */
#include "platform/ui/layout_utility.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/text.h"

namespace platform {

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis) {
  const GameObject& object = rect.gameObject();
  const bool horizontal = axis == RectTransform::Axis::Horizontal;
  if (auto* e = object.GetComponent<LayoutElement>(); e && e->enabled()) {
    const float set = horizontal ? e->preferredWidth : e->preferredHeight;
    // Zero counts as set and hides what the contents ask for, while the default of -1 falls
    // through to them.
    if (set >= 0) return set;
  }
  // A label wanting 80 and a picture wanting 120 give 120.
  float size = 0;
  if (auto* grid = object.GetComponent<GridLayoutGroup>(); grid && grid->enabled())
    size = std::max(size, horizontal ? grid->preferredWidth() : grid->preferredHeight());
  if (auto* text = object.GetComponent<Text>(); text && text->enabled())
    size = std::max(size, horizontal ? text->preferredWidth() : text->preferredHeight());
  if (auto* image = object.GetComponent<Image>(); image && image->enabled())
    size = std::max(size, horizontal ? image->preferredSize().x : image->preferredSize().y);
  return size;
}

}  // namespace platform
