#pragma once
// The content of the menu's two calculator panels: the fish calculator
// (component calc::Calculator) and the mining calculator (calc::MiningCal).
// Each builder fills `parent` (the panel's content element, below its
// heading) with the species or gem blocks on the left, the results under
// them and the keypad on the right, wires the component and returns the
// object that carries it. Object names, for tests and scripts: "btn0" ...
// "btn9", "btn00", "btnAC", "btnC", "btnDel"; count fields named after their
// list and class ("carp2", "diamond5"); labels "total", "perk1", "perk3",
// "perk5"; the bonus toggle "toggleBtn" with its label "toggleBtnText".
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_style.h"

namespace scenes {

platform::GameObject* BuildCalculatorPanel(platform::Transform* parent, const platform::UiStyle& style);
platform::GameObject* BuildMiningPanel(platform::Transform* parent, const platform::UiStyle& style);

}  // namespace scenes
