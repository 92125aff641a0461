/*
 * Spreads keyboard, mouse and text events over frames so that quick changes are not lost. Feed
 * applies an event at once or queues it in waiting_, as MustWait decides, and EndFrame clears the
 * frame's changes and then applies what can follow. Touches bypass the queue.
 */
#include "platform/input/input.h"

namespace platform {

float Input::GetAxis(std::string_view name) const {
  if (name == "Scroll Zoom") return GetKey(kScrollZoomKey) ? 1.f : 0.f;
  if (name == "Scroll LR") return GetKey(kScrollLRKey) ? 1.f : 0.f;
  return 0.f;
}

void Input::SetKey(KeyCode k, bool held) {
  // fedHeld_ is the state after all fed events, waiting ones included; held_ is what this frame
  // sees. Comparing with held_ would swallow a release fed while its press still waits.
  auto i = Index(k);
  if (i >= kKeys || fedHeld_[i] == held) return;
  fedHeld_[i] = held;
  Feed({Waiting::Kind::Key, k, held, {}, {}});
}

void Input::SetMousePosition(Vector2 p) { Feed({Waiting::Kind::Pointer, KeyCode::None, false, p, {}}); }

void Input::AddWheel(Vector2 d) { Feed({Waiting::Kind::Wheel, KeyCode::None, false, d, {}}); }

void Input::AddText(std::string_view text) {
  if (!text.empty()) Feed({Waiting::Kind::Text, KeyCode::None, false, {}, std::string(text)});
}

bool Input::MustWait(const Waiting& event) const {
  switch (event.kind) {
    case Waiting::Kind::Key:
      // A button release waits after a pointer move, so one frame sees the button held at the new
      // place.
      return ChangedThisFrame(Index(event.key)) || (IsMouseButton(event.key) && !event.held && pointerMoved_);
    case Waiting::Kind::Pointer: return buttonChanged_;
    default: return false;
  }
}

void Input::Feed(Waiting event) {
  // Once one event waits, later ones queue behind it, even wheel and text, to keep their order.
  if (!waiting_.empty() || MustWait(event))
    waiting_.push_back(std::move(event));
  else
    Apply(event);
}

void Input::Apply(const Waiting& event) {
  switch (event.kind) {
    case Waiting::Kind::Key: ApplyKey(Index(event.key), event.held); break;
    case Waiting::Kind::Pointer:
      if (!(event.vector == mouse_)) pointerMoved_ = true;
      mouse_ = event.vector;
      break;
    case Waiting::Kind::Wheel: wheel_ = wheel_ + event.vector; break;
    case Waiting::Kind::Text: typed_ += event.text; break;
  }
}

void Input::ApplyKey(std::size_t i, bool held) {
  if (held_[i] == held) return;
  held_[i] = held;
  (held ? down_ : up_)[i] = true;
  if (IsMouseButton(static_cast<KeyCode>(i))) buttonChanged_ = true;
}

void Input::ReleaseAll() {
  waiting_.clear();
  for (std::size_t i = 0; i < kKeys; ++i)
    if (held_[i]) ApplyKey(i, false);
  fedHeld_ = held_;
  touches_.clear();
}

void Input::EndFrame() {
  // Must come before waiting events change held_, or a key released and pressed again would keep
  // its bit.
  used_ &= held_;
  down_.reset();
  up_.reset();
  wheel_ = {};
  typed_.clear();
  dropped_.clear();
  buttonChanged_ = pointerMoved_ = false;
  // Down, up, down of one key fed together thus take three frames.
  while (!waiting_.empty()) {
    const Waiting& next = waiting_.front();
    if (MustWait(next)) break;
    Apply(next);
    waiting_.pop_front();
  }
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
