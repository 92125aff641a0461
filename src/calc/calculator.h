#pragma once
// The fish calculator: twelve species of five classes each, the value of
// the catch and that value raised by 1 %, 3 % and 5 % (the bonus rows, shown
// or hidden by the toggle).
#include <vector>

#include "calc/keypad_panel.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace calc {

class Calculator final : public KeypadPanel {
 public:
  platform::Text* perk1 = nullptr;
  platform::Text* perk3 = nullptr;
  platform::Text* perk5 = nullptr;
  platform::RectTransform* totalBox = nullptr;  // the results box
  platform::RectTransform* fishBox = nullptr;   // the species box above it
  std::vector<platform::GameObject*> perkBox;   // the bonus rows
  platform::Text* toggleBtnText = nullptr;      // "-" while the bonus rows show, "+" while hidden

  void PerkToggle();
  void Cal() override;

 protected:
  bool WiredOwnParts() const override;
};

}  // namespace calc
