/*
 * Update checks the controls in the order they were added and hands the first live, active one
 * under the pointer to ShowOver, which fills, places and shows the box. When none qualifies, the
 * box is hidden and the remembered control forgotten.
 */
#include "outfit/name_tip.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace outfit {
namespace {
// text() returns a reference, so its hidden case needs a string that outlives the call.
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
    // Anchored at the parent's pivot, where its local coordinates start.
    const platform::Rect box = target->ScreenRect();
    rect->SetAnchors(area->pivot, area->pivot);
    // The local point is the middle of the target's edge at y + height: x 100, width 40, y 50 and
    // height 20 give (120, 70).
    rect->anchoredPosition = area->InverseTransformPoint({box.x + box.width / 2, box.y + box.height});
  }
  box->SetActive(true);
}

bool NameTip::shown() const { return box && label && box->activeSelf(); }
const std::string& NameTip::text() const { return shown() ? label->text : kNoText; }

}  // namespace outfit
