#pragma once
// The planner's modal flags that suspend single placement. The planner menu
// and the tools own them: each derives from its struct, so the flags keep
// their own names on those components (`PlannerMenu.move`, `Brush.brush`)
// and the build system reads them through a pointer to the struct, set by
// the planner scene.
namespace placement {

struct PlannerModes {
  bool move = false;          // a drag pans the view
  bool statsActive = false;   // the statistics panel is shown
  bool menuActive = false;    // the menu panel is shown
  bool inputFocused = false;  // the item search takes typed keys
  // A tool's dialog is open over the world: it takes the pointer and Escape.
  bool dialogOpen = false;
  // The primary press under way closed a panel or a prompt: it is used up
  // by closing and paints nothing; painting starts with the next press.
  bool pressUsed = false;

  // Single placement is off while any of these is set; typed input alone
  // does not stop it.
  bool SuspendBuilding() const { return move || statsActive || menuActive || dialogOpen; }
};

struct BrushMode {
  bool brush = false;  // brush mode is on
};

// Owned by the fill tool.
struct FillMode {
  bool fill = false;  // a click fills the region under the pointer
};

// Owned by the select tool.
struct SelectMode {
  bool select = false;   // the select tool is on
  bool pasting = false;  // a paste follows the pointer; Escape cancels it
};

}  // namespace placement
