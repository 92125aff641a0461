/*
 * Looks up the RectTransform on the owning object at each call.
 */
#include "platform/ui_behaviour.h"

#include "platform/rect_transform.h"

namespace platform {

RectTransform* UiBehaviour::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace platform
