/*
 * Shows the value of the counted fish and its three bonus values, and folds the bonus rows in or
 * out. KeypadPanel calls Cal at the end of its Update, once the fields are mended, and
 * WiredOwnParts before the panel starts.
 */
#include "calc/calculator.h"

#include <algorithm>

#include "calc/totals.h"
#include "calc/unit_values.h"

namespace calc {
namespace {

struct ToggleState {
  bool bonusShown;
  float totalBoxY;
  float fishBoxBottom;
  const char* label;
};

constexpr ToggleState kBonusShown{true, 100, 150, "-"};
constexpr ToggleState kBonusHidden{false, 0, 50, "+"};

}  // namespace

void Calculator::PerkToggle() {
  const ToggleState* next = nullptr;
  // The button's label is the record of the state read here; with a label other than "-" or "+"
  // nothing changes.
  if (toggleBtnText->text == kBonusShown.label) next = &kBonusHidden;
  if (toggleBtnText->text == kBonusHidden.label) next = &kBonusShown;
  if (!next) return;
  for (platform::GameObject* row : perkBox) row->SetActive(next->bonusShown);
  totalBox->anchoredPosition.y = next->totalBoxY;
  fishBox->set_offsetMin({fishBox->offsetMin().x, next->fishBoxBottom});
  toggleBtnText->text = next->label;
}

void Calculator::Cal() {
  const auto sum = FishTotal(counts());
  // Without a sum the texts of the last good total stay.
  if (!sum) return;
  total->text = TotalLabel(WholeNumber(*sum));
  perk1->text = BonusLabel(1, *sum);
  perk3->text = BonusLabel(3, *sum);
  perk5->text = BonusLabel(5, *sum);
}

bool Calculator::WiredOwnParts() const {
  return perk1 && perk3 && perk5 && totalBox && fishBox && toggleBtnText && kinds.size() == kFishValues.size() &&
         std::ranges::all_of(perkBox, [](const platform::GameObject* row) { return row != nullptr; });
}

}  // namespace calc
