#pragma once
// Builds the planner's item palette on a screen-space canvas of 1280 x 800
// units under a 64-unit tool bar: the category column at the left edge, the
// sliding panel behind it with the title, close button and grids of item
// buttons, the variant bar at the upper left of the world view, the shared
// removal prompt on "Prompt Panel", the three fixed base rows at the
// bottom of the world, and in the orbs grid one button per world background
// ("orb0" ...), showing its layers and its name. Beside the variant bar the
// held item's name shows ("heldItemName"), and resting the pointer on a slot
// or a variant shows its name in a tooltip ("tooltip"), as on anything with
// a TooltipText (the tool bar's buttons).
#include "placement/build_system.h"
#include "placement/handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_style.h"
#include "tools/background_changer.h"
#include "tools/base_handler.h"
#include "tools/block_menu.h"
#include "tools/inv_display.h"
#include "tools/planner_menu.h"
#include "tools/prompt_storer.h"
#include "tools/switcher.h"

namespace platform {
class Tooltip;
}  // namespace platform

namespace tools {

class HeldItemName;

struct PaletteContext {
  placement::BuildSystem* buildSystem = nullptr;
  PlannerMenu* menu = nullptr;
  placement::Handler* handler = nullptr;
  // The world's viewport element, narrowed to the right of the panel.
  platform::RectTransform* viewPort = nullptr;
  // Where the base rows go (a world-space object). Not the placement root:
  // its children are the placed items that saving, statistics and clearing
  // walk. None: a root object of its own.
  platform::Transform* baseParent = nullptr;
  // Whose backgrounds the orb buttons choose; none: the orbs grid stays empty.
  BackgroundChanger* backgrounds = nullptr;
  platform::UiStyle style;
  // Behind the chosen item and the chosen variant, which read as pressed.
  platform::Color chosenColor = platform::Color::Rgb(232, 160, 64);
};

struct Palette {
  BlockMenu* blockMenu = nullptr;
  InvDisplay* inv = nullptr;
  Switcher* switcher = nullptr;
  BaseHandler* baseHandler = nullptr;
  PromptStorer* promptStorer = nullptr;
  HeldItemName* heldItemName = nullptr;
  platform::Tooltip* tooltip = nullptr;
};

Palette BuildPalette(platform::Transform& canvas, const PaletteContext& context);

// The three fixed base rows at the bottom of the world, under `parent` (none:
// a root object of their own). The palette builds them; a world drawn
// without the planner's interface builds them alone.
BaseHandler* BuildBaseRows(platform::Transform* parent);

}  // namespace tools
