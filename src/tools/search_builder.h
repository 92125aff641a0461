#pragma once
// Builds the planner's item search at the upper right of a screen-space
// canvas of 1280 x 800 units: the field "searchInput" in the tool bar's
// strip, and under it the result panel "searchResults", a column of up to
// ten buttons, each named after its item and showing its picture.
#include "placement/build_system.h"
#include "placement/handler.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_style.h"
#include "tools/search_handler.h"

namespace tools {

class BlockMenu;

struct SearchContext {
  placement::BuildSystem* buildSystem = nullptr;
  BlockMenu* blockMenu = nullptr;
  placement::Handler* handler = nullptr;
  platform::UiStyle style;
  // Over the palette and the world, under the planner menu's panels.
  int sortingOrder = 9;
};

SearchHandler* BuildSearch(platform::Transform& canvas, const SearchContext& context);

}  // namespace tools
