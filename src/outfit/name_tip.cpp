/*
 * Keeps one tip box over whichever added control the pointer is inside. Each frame Update walks
 * the controls in the order they were added and hands the first match to ShowOver, which sets the
 * text, sizes the box by it and asks Placement for a spot in screen pixels. The control shown last
 * is remembered, so layout runs when the tip appears or moves to another control, not every frame.
 */
#include "outfit/name_tip.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace outfit {
namespace {
// text() returns a reference, so the hidden case needs a string that outlives the call.
const std::string kNoText;
}

void NameTip::Add(platform::Selectable& control, std::string name) {
  controls_.emplace_back(platform::Ref<platform::Selectable>(&control), std::move(name));
}

void NameTip::Update() {
  for (const auto& [control, name] : controls_) {
    if (!control || !control->isPointerInside() || !control->gameObject().activeInHierarchy()) continue;
    ShowOver(*control, name);
    return;
  }
  over_ = nullptr;
  if (box) box->SetActive(false);
}

void NameTip::ShowOver(const platform::Selectable& control, const std::string& name) {
  if (!box || !label) return;
  if (over_ == &control && box->activeSelf()) return;
  over_ = &control;
  if (label->text != name) label->text = name;
  auto* rect = box->GetComponent<platform::RectTransform>();
  auto* area = rect ? rect->parentRect() : nullptr;
  auto* target = control.gameObject().GetComponent<platform::RectTransform>();
  if (area && target) {
    // The width comes from the label's new text and must be set before Placement, which keeps a
    // box of this size inside the window.
    rect->sizeDelta.x = std::max(kMinWidth, label->preferredWidth() + kTextMargin);
    // Anchored at the parent's pivot, where its local coordinates start.
    rect->SetAnchors(area->pivot, area->pivot);
    rect->pivot = {0.5f, 0};
    rect->anchoredPosition = area->InverseTransformPoint(Placement(target->ScreenRect(), *area, rect->sizeDelta));
  }
  box->SetActive(true);
}

// Above the control, or below it where the window ends above; across, as
// near its middle as the window allows. The box's bottom middle, in screen
// pixels, is returned.
platform::Vector2 NameTip::Placement(const platform::Rect& control, const platform::RectTransform& area,
                                     platform::Vector2 size) {
  const platform::Rect screen = area.ScreenRect();
  // Screen pixels per local unit: an area 800 units wide drawn over 1600 pixels gives 2, so an
  // 80-unit box takes 160 pixels.
  const float scale = area.rect().width > 0 ? screen.width / area.rect().width : 1;
  const float width = size.x * scale, height = size.y * scale;
  float bottom = control.yMax();
  if (bottom + height > screen.yMax()) bottom = control.y - height;
  // The upper bound is never let below the lower, as std::clamp requires; a box wider than the
  // window then starts at its left edge.
  const float middle = std::clamp(control.center().x, screen.x + width / 2, std::max(screen.x + width / 2, screen.xMax() - width / 2));
  return {middle, std::max(screen.y, bottom)};
}

bool NameTip::shown() const { return box && label && box->activeSelf(); }
const std::string& NameTip::text() const { return shown() ? label->text : kNoText; }

}  // namespace outfit
