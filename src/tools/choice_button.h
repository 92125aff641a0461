#pragma once
// A button that shows a picture and stands for one choice among several (an
// item slot, a variant, a brush shape): its face is white under the style's
// button colour, lighter while pointed at and darker while pressed. Its
// picture element is the child "Icon", inset by `iconMargin`.
//
// The palette marks its chosen button by making it non-interactive, which
// shows `chosen` (the disabled colour); ChosenLook gives the colours of a
// chosen button that stays interactive.
#include "platform/ui/color_block.h"
#include "platform/ui/ui_factory.h"

namespace tools {

platform::Button* MakeChoiceButton(platform::UiFactory& ui, const char* name, platform::Transform& parent,
                                   platform::Color chosen, float iconMargin);

platform::ColorBlock ChosenLook(const platform::ColorBlock& colors, platform::Color chosen);

}  // namespace tools
