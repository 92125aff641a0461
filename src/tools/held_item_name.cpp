/*
 * Compares the held name and variant count with the last pair shown, and redoes the label and
 * backing only when either changes.
 */
#include "tools/held_item_name.h"

#include "placement/build_system.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tools/switcher.h"

namespace tools {

void HeldItemName::Update() {
  auto* text = label.get();
  auto* box = backing.get();
  if (!text || !box) return;
  const placement::BuildSystem* build = buildSystem.get();
  static const std::string kEmptyHand;
  const std::string& name = build && build->item ? build->item->name : kEmptyHand;
  const Switcher* bar = switcher.get();
  const int variants = bar ? static_cast<int>(bar->objs.size()) : 0;
  // The starting values "\n" and -1 make the first pass lay out even an empty hand.
  if (name == shownName_ && variants == shownVariants_) return;
  shownName_ = name;
  shownVariants_ = variants;
  text->text = name;
  box->gameObject().SetActive(!name.empty());
  const auto* barRect = bar ? bar->gameObject().GetComponent<platform::RectTransform>() : nullptr;
  const float barX = barRect ? barRect->anchoredPosition.x : 0;
  box->anchoredPosition.x = barX + variants * variantStep + kGap;
  // Measured after the new text is set: a width of 90 gives 90 + 16 + 1 = 107.
  box->sizeDelta.x = text->preferredWidth() + 2 * kPadding + 1;
}

}  // namespace tools
