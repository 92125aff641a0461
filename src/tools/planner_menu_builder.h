#pragma once
// Builds the planner's tool bar and its panels under the planner's canvas
// and wires them into a PlannerMenu: every object that stands for a field
// carries that field's name ("menuBtn", "statsPanel", "txt", "zoomIn" ...);
// the statistics panel lists its rows under "statsRows" ("stat NAME"), and
// "findBar" with the MaterialsFinder shows where a material lies.
// The tool bar also holds the clear button ("clearBtn"), whose Clearer and
// confirmation ("clearPrompt" with "clearYes" and "clearNo") are built here,
// and the select tool's button ("selectBtn"), whose SelectTool sits on
// "Planner Menu" beside the menu.
//
// Everything sits under one object, "Planner Menu", that sorts above the
// rest of the planner's interface, so the panels and the loading overlay
// cover whatever the scene builds after them. The panels start hidden.
#include "platform/ui/ui_style.h"
#include "tools/tool_tips.h"

namespace platform {
class Button;
class GameObject;
class InputField;
class Transform;
}  // namespace platform

namespace placement {
class BuildSystem;
class PictureRequest;
class UndoRedo;
class XMLManager;
}  // namespace placement

namespace tools {

class PlannerMenu;

inline constexpr int kPlannerMenuSortingOrder = 10;
// The height of the planner's tool bar, in canvas units: the world view and
// the panels beside it start below it.
inline constexpr float kToolBarHeight = 64;
// What the tool bar leaves free at its sides: the palette's category
// column on the left, the item search's field on the right (each with its
// margin); the bar is centred between them.
inline constexpr float kPaletteColumnRoom = 64;
inline constexpr float kSearchFieldRoom = 240;
// The width the column of added tools takes along the right edge, with
// its margin; panels beside it stand left of it.
inline constexpr float kToolColumnRoom = 64;

// The planner's look: dark slate panels, light text, a warm accent.
platform::UiStyle PlannerStyle();

// What the menu is wired to. Anything left null is simply not used: no
// exporter takes no pictures, no world keeper leaves without saving.
struct BuildContext {
  platform::GameObject* placement = nullptr;      // "Block Placement", counted by the statistics
  placement::BuildSystem* buildSystem = nullptr;  // made to obey the menu's modes
  placement::UndoRedo* undoRedo = nullptr;        // the tool bar's undo and redo; gets the hot keys
  placement::XMLManager* xml = nullptr;           // saves before leaving
  platform::GameObject* grid = nullptr;           // the grid picture the grid button shows and hides
  placement::PictureRequest* pngConvert = nullptr;           // the picture exporter
  platform::InputField* searchInput = nullptr;    // the item search field
  platform::UiStyle style = PlannerStyle();
  int sortingOrder = kPlannerMenuSortingOrder;
};

PlannerMenu* BuildPlannerMenu(platform::Transform& canvas, const BuildContext& context);

// A button in the look of the menu's tool bar for a tool the menu does not
// own (fit, brush, fill, layers, minimap, import): in the column along the
// right edge of the planner, under the search field, below the ones added
// before it. Its tooltip says `tip` (what it does and its keys), as every
// tool's does.
platform::Button* AddToolButton(PlannerMenu& menu, const char* field, const char* icon, const char* caption,
                                const ToolTip& tip, const platform::UiStyle& style = PlannerStyle());

// Lets the undo history answer to the live record's undo and redo keys.
void ConnectHotkeys(placement::UndoRedo& undoRedo);

}  // namespace tools
