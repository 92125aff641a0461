#pragma once
// Builds the custom block slots into the palette's customs grid: the
// loader on "Custom Handler", the read-me notice as the grid's first cell
// ("Notice"), and the slot template. Each slot is a cell named after its
// block ("Custom1" ...) holding its title, the picture button "slotBtn"
// (the picture, or a "no picture" marker), the alternative picture (or its
// marker), the category drop-down "dropdown", and the buttons "apply" and
// "remove".
#include "platform/core/game_object.h"
#include "platform/base/math.h"
#include "platform/ui/ui_style.h"

namespace placement {
class XMLManager;
}

namespace custom {

class CustomLogic;

struct CustomSlotsContext {
  // The palette's customs grid; its layout becomes one slot a row.
  platform::GameObject* customs = nullptr;
  placement::XMLManager* manager = nullptr;
  platform::UiStyle style;
  platform::Color slotColor = platform::Color::Rgb(52, 61, 82);
  platform::Color mutedText = platform::Color::Rgb(160, 170, 190);
};

CustomLogic* BuildCustomSlots(const CustomSlotsContext& context);

}  // namespace custom
