/*
 * Sums the gem counts against the mining table; an unreadable count leaves the shown total as it
 * was.
 */
#include "calc/mining_cal.h"

#include "calc/totals.h"
#include "calc/unit_values.h"

namespace calc {

void MiningCal::Cal() {
  const auto sum = MiningTotal(counts());
  if (!sum) return;
  total->text = TotalLabel(WholeNumber(*sum));
}

bool MiningCal::WiredOwnParts() const { return kinds.size() == kMiningValues.size(); }

}  // namespace calc
