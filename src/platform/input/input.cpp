#include "platform/input/input.h"

namespace platform {

float Input::GetAxis(std::string_view name) const {
  if (name == "Scroll Zoom") return GetKey(kScrollZoomKey) ? 1.f : 0.f;
  if (name == "Scroll LR") return GetKey(kScrollLRKey) ? 1.f : 0.f;
  return 0.f;
}

void Input::SetKey(KeyCode k, bool held) {
  auto i = Index(k);
  if (i >= kKeys || held_[i] == held) return;
  held_[i] = held;
  (held ? down_ : up_)[i] = true;
}

void Input::ReleaseAll() {
  for (std::size_t i = 0; i < kKeys; ++i)
    if (held_[i]) SetKey(static_cast<KeyCode>(i), false);
  touches_.clear();
}

void Input::EndFrame() {
  down_.reset();
  up_.reset();
  wheel_ = {};
  typed_.clear();
  // A touch that ended is gone after its frame; the others stand still
  // until the backend reports a move.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

}  // namespace platform
