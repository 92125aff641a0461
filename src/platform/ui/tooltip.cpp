#include "platform/ui/tooltip.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/tooltip_text.h"

namespace platform {

std::string Tooltip::TextFor(const GameObject* object) const {
  std::string words = TooltipText::For(object);
  if (words.empty() && textFor) words = textFor(object);
  return words;
}

void Tooltip::Update() {
  const Input& input = Engine::Current().input;
  const Vector2 pointer = input.mousePosition();
  if (input.GetMouseButton(0) || input.GetMouseButton(1) || input.GetMouseButton(2)) {
    Hide();
    return;
  }
  // The ray cast runs only when the pointer moves; a resting pointer rests on
  // the same thing, unless that thing was hidden or moved away under it (a
  // panel closing).
  if (over_ && !StillUnder(pointer)) {
    Hide();
    lastPointer_ = kNowhere;
  }
  if (pointer.x != lastPointer_.x || pointer.y != lastPointer_.y) {
    lastPointer_ = pointer;
    hits_.clear();
    if (auto* events = EventSystem::current()) events->RaycastAll(pointer, hits_);
    GameObject* top = hits_.empty() ? nullptr : hits_.front().gameObject;
    if (top != over_.get()) {
      Hide();
      over_ = top;
      restingSince_ = Engine::Current().time.time;
    }
  }
  if (settled_ || !over_) return;
  // By the clock, and asked for: a window with nothing else to draw sleeps
  // through the rest, and its frames' times leave the sleep out.
  auto& engine = Engine::Current();
  const double due = restingSince_ + kRestSeconds;
  if (engine.time.time < due) {
    engine.RequestFrameAt(due);
    return;
  }
  settled_ = true;
  ShowAt(pointer);
}

bool Tooltip::StillUnder(Vector2 pointer) const {
  const auto* rect = over_->GetComponent<RectTransform>();
  return over_->activeInHierarchy() && (!rect || rect->Contains(pointer));
}

void Tooltip::Hide() {
  settled_ = false;
  over_ = nullptr;
  if (!shown_) return;
  shown_ = false;
  if (auto* b = box.get()) b->gameObject().SetActive(false);
}

void Tooltip::ShowAt(Vector2 pointer) {
  auto* b = box.get();
  auto* text = label.get();
  if (!b || !text) return;
  std::string words = TextFor(over_.get());
  if (words.empty()) return;
  text->text = std::move(words);
  shown_ = true;
  b->gameObject().SetActive(true);
  // The box's parent spans the screen: pixels to canvas units by its own scale.
  const auto* parent = b->transform().parent();
  const auto* area = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!area) return;
  const Rect screen = area->ScreenRect();
  const Rect own = area->rect();
  const float scale = own.width > 0 ? screen.width / own.width : 1;
  b->sizeDelta = {text->DrawnWidth(scale) + 2 * kPadding + 1, text->preferredHeight() + 2 * kPadding};
  Vector2 at{(pointer.x - screen.x) / scale + kOffset.x, (pointer.y - screen.y) / scale + kOffset.y};
  at.x = std::clamp(at.x, 0.f, std::max(0.f, own.width - b->sizeDelta.x));
  at.y = std::clamp(at.y, b->sizeDelta.y, std::max(b->sizeDelta.y, own.height));
  b->SetAnchors({0, 0}, {0, 0});
  b->pivot = {0, 1};
  b->anchoredPosition = at;
}

}  // namespace platform
