/*
 * Shows a small text box once the pointer has rested long enough on one interface element. Update
 * finds the topmost element under the pointer, times how long it has stayed the same and then
 * calls ShowAt once; over_, restingSince_ and settled_ carry that state between frames. Hide drops
 * the element along with the box, so a ray cast has to find one again before anything more is
 * shown.
 */
#include "tools/palette_tooltip.h"

#include <algorithm>

#include "placement/build_system.h"
#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tools/slots_handler.h"
#include "tools/switch_handler.h"

namespace tools {
namespace {

// The climb starts at the object itself, so the nearest match wins; a null object gives null.
template <class T>
const T* InParents(const platform::GameObject* object) {
  for (const platform::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (const T* found = t->gameObject().GetComponent<T>()) return found;
  return nullptr;
}

std::string VariantText(const SwitchHandler& variant) {
  const placement::BuildSystem* build = variant.buildSystem.get();
  if (!build || !build->item) return {};
  // The number comes from the button's place among its siblings: index 2 reads "variant 3 (key
  // 3)". Reordering the buttons changes the text.
  const std::string position = std::to_string(variant.transform().GetSiblingIndex() + 1);
  return build->item->name + ", variant " + position + " (key " + position + ")";
}

}  // namespace

std::string PaletteTooltip::TextFor(const platform::GameObject* object) {
  // An empty slot ends the search with no text; its parents are not tried as a variant.
  if (const auto* slot = InParents<SlotsHandler>(object)) return slot->thisItem ? slot->thisItem->name : std::string();
  if (const auto* variant = InParents<SwitchHandler>(object)) return VariantText(*variant);
  return {};
}

void PaletteTooltip::Update() {
  const platform::Input& input = platform::Engine::Current().input;
  const platform::Vector2 pointer = input.mousePosition();
  // lastPointer_ is left alone here, so after a click without movement no ray cast follows until
  // the pointer moves.
  if (input.GetMouseButton(0) || input.GetMouseButton(1) || input.GetMouseButton(2)) {
    Hide();
    return;
  }
  // The ray cast runs only when the pointer moves; a resting pointer rests on
  // the same thing, unless that thing was hidden or moved away under it (the
  // palette closing).
  if (over_ && !StillUnder(pointer)) {
    Hide();
    lastPointer_ = kNowhere;
  }
  if (pointer.x != lastPointer_.x || pointer.y != lastPointer_.y) {
    lastPointer_ = pointer;
    hits_.clear();
    if (auto* events = platform::EventSystem::current()) events->RaycastAll(pointer, hits_);
    platform::GameObject* top = hits_.empty() ? nullptr : hits_.front().gameObject;
    // Moving about within the same element neither restarts the clock nor hides the box.
    if (top != over_.get()) {
      Hide();
      over_ = top;
      restingSince_ = platform::Engine::Current().time.time;
    }
  }
  if (settled_ || !over_) return;
  // By the clock, and asked for: a window with nothing else to draw sleeps
  // through the rest, and its frames' times leave the sleep out.
  auto& engine = platform::Engine::Current();
  const double due = restingSince_ + kRestSeconds;
  if (engine.time.time < due) {
    engine.RequestFrameAt(due);
    return;
  }
  // Set before ShowAt, so an element with no text is not tried again every frame.
  settled_ = true;
  ShowAt(pointer);
}

bool PaletteTooltip::StillUnder(platform::Vector2 pointer) const {
  const auto* rect = over_->GetComponent<platform::RectTransform>();
  return over_->activeInHierarchy() && (!rect || rect->Contains(pointer));
}

void PaletteTooltip::Hide() {
  settled_ = false;
  over_ = nullptr;
  if (!shown_) return;
  shown_ = false;
  if (auto* b = box.get()) b->gameObject().SetActive(false);
}

void PaletteTooltip::ShowAt(platform::Vector2 pointer) {
  auto* b = box.get();
  auto* text = label.get();
  if (!b || !text) return;
  std::string words = TextFor(over_.get());
  if (words.empty()) return;
  text->text = std::move(words);
  shown_ = true;
  b->gameObject().SetActive(true);
  b->sizeDelta = {text->preferredWidth() + 2 * kPadding + 1, text->preferredHeight() + 2 * kPadding};
  // The box's parent spans the screen: pixels to canvas units by its own scale.
  const auto* parent = b->transform().parent();
  const auto* area = parent ? parent->gameObject().GetComponent<platform::RectTransform>() : nullptr;
  if (!area) return;
  const platform::Rect screen = area->ScreenRect();
  const platform::Rect own = area->rect();
  // With 1920 pixels across 960 canvas units the scale is 2, so a pointer at pixel 400 gives x =
  // 200 + 16 = 216.
  const float scale = own.width > 0 ? screen.width / own.width : 1;
  platform::Vector2 at{(pointer.x - screen.x) / scale + kOffset.x, (pointer.y - screen.y) / scale + kOffset.y};
  at.x = std::clamp(at.x, 0.f, std::max(0.f, own.width - b->sizeDelta.x));
  // The pivot is the top left corner, so y is the box's top edge and must be at least the box's
  // height.
  at.y = std::clamp(at.y, b->sizeDelta.y, std::max(b->sizeDelta.y, own.height));
  b->SetAnchors({0, 0}, {0, 0});
  b->pivot = {0, 1};
  b->anchoredPosition = at;
}

}  // namespace tools
