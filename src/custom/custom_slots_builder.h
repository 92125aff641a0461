#pragma once
// Builds the custom block slots into the palette's customs grid: the
// loader on "Custom Handler", the read-me notice as the grid's first cell
// ("Notice"), and the slot template. Each slot is a cell named after its
// block ("Custom1" ...) holding its title, the picture button "slotBtn"
// (the picture, or a "no picture" marker), the alternative picture (or its
// marker), the category drop-down "dropdown", and the buttons "apply" and
// "remove".
#include "platform/core/game_object.h"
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
  // A slot is drawn in its surface colour; markers and the notice in its muted text colour.
  platform::UiStyle style;
};

CustomLogic* BuildCustomSlots(const CustomSlotsContext& context);

}  // namespace custom
