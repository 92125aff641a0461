#pragma once
// Clips what is drawn below its object to its object's rectangle, and keeps
// the pointer from reaching clipped-away parts (a scroll view's viewport).
#include "platform/core/component.h"

namespace platform {

class RectMask2D final : public Component {};

}  // namespace platform
