/*
 * Looks up the toggle and label at Start where none were set, then recolours the label every
 * frame, skipping while either is missing.
 */
#include "tools/dropdown_check.h"

#include "platform/core/game_object.h"

namespace tools {

void DropdownCheck::Start() {
  if (!itemToggle) itemToggle = gameObject().GetComponent<platform::Toggle>();
  if (!text) text = gameObject().GetComponentInChildren<platform::Text>(true);
}

void DropdownCheck::Update() {
  auto* toggle = itemToggle.get();
  auto* label = text.get();
  if (!toggle || !label) return;
  label->color = toggle->isOn() ? selected : ori;
}

}  // namespace tools
