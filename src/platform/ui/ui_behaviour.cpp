/*
 * Looks up the RectTransform on the component's own object at each call.
 */
#include "platform/ui/ui_behaviour.h"

#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* UiBehaviour::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace platform
