#pragma once
// A finger on a touch screen as the window reports it: put down, moved and
// lifted, each event changing the frame's touches the same way whether it
// comes from the window or from a script. A finger put down again before
// its old touch ended starts a new touch; one that moves or lifts without
// having been put down (its down was lost) begins there.
//
// The finger put down while no other is down leads: it also moves the mouse
// pointer and holds its primary button until it lifts, as a touch screen's
// first finger works the mouse, so what answers to the mouse answers to it.
// Fingers put down beside it are touches only.
#include "platform/base/math.h"
#include "platform/input/input.h"

namespace platform {

enum class FingerAction { Down, Move, Up };

// `position` is in screen pixels, origin at the lower left.
void ApplyFinger(Input& input, int fingerId, Vector2 position, FingerAction action);

}  // namespace platform
