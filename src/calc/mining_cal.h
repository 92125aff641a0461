#pragma once
// The mining calculator: five gem kinds of five classes each and the value
// of the lot, added in 64-bit integers. It has no bonus rows.
#include "calc/keypad_panel.h"

namespace calc {

class MiningCal final : public KeypadPanel {
 public:
  void Cal() override;

 protected:
  bool WiredOwnParts() const override;
};

}  // namespace calc
