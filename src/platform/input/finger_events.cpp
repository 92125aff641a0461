/*
 * Turns one finger event into a new list of touches for the frame, and into mouse input when that
 * finger leads. It edits a copy of the input's touches and sets the whole list back at the end.
 */
#include "platform/input/finger_events.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

bool IsDown(const Touch& touch) { return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled; }

}  // namespace

void ApplyFinger(Input& input, int fingerId, Vector2 position, FingerAction action) {
  std::vector<Touch> touches;
  touches.reserve(input.touchCount() + 1);
  for (int i = 0; i < input.touchCount(); ++i) touches.push_back(input.GetTouch(i));
  auto it = std::find_if(touches.begin(), touches.end(), [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  const bool alone = std::none_of(touches.begin(), touches.end(), [fingerId](const Touch& t) {
    return t.fingerId != fingerId && IsDown(t);
  });
  const bool leads = (action == FingerAction::Down && alone) || (it == touches.begin() && it != touches.end());
  if (leads) {
    // The pointer goes before the button, because a move fed after a button change waits for the
    // next frame and the press would land at the old place.
    input.SetMousePosition(position);
    if (action != FingerAction::Move) input.SetMouseButton(0, action == FingerAction::Down);
  }
  if (action == FingerAction::Down || it == touches.end()) {
    if (it != touches.end()) touches.erase(it);
    touches.push_back({fingerId, position, {}, TouchPhase::Began});
    if (action == FingerAction::Up) touches.back().phase = TouchPhase::Ended;
  } else {
    // Moves within a frame add up: from x 10 to 14 to 17 gives 7. A touch that began this frame
    // stays Began.
    it->deltaPosition = it->deltaPosition + (position - it->position);
    it->position = position;
    if (action == FingerAction::Up)
      it->phase = TouchPhase::Ended;
    else if (it->phase != TouchPhase::Began)
      it->phase = TouchPhase::Moved;
  }
  input.SetTouches(std::move(touches));
}

}  // namespace platform
