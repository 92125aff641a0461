/*
 * Puts a text field and a hidden result panel on a canvas of their own and adds the SearchHandler
 * that joins them. Nothing is searched here: the handler gets the field, the panel, the
 * inventories and a function that makes one result button, and fills the panel later from its
 * Update. The inventories are passed as addresses inside the context's handler, which must
 * therefore outlive the search.
 */
#include "tools/search_builder.h"

#include "platform/ui/canvas.h"
#include "platform/core/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/ui_factory.h"
#include "tools/block_menu.h"
#include "tools/planner_menu_builder.h"
#include "tools/search_on_click.h"

namespace tools {
namespace {

using platform::GameObject;
using platform::RectTransform;
using platform::Transform;
using platform::UiFactory;

constexpr float kMargin = 10;
constexpr float kFieldWidth = kSearchFieldRoom - 2 * kMargin;
constexpr float kFieldHeight = 44;
constexpr float kResultHeight = 34;
constexpr float kResultGap = 2;
constexpr float kPanelPadding = 4;

RectTransform& RectOf(platform::Component& c) { return *c.gameObject().GetComponent<RectTransform>(); }

// The returned function keeps its own copy of the factory, since the one in BuildSearch is gone by
// the time results are made. Only btn is set here; SearchHandler::MakeButtons adds the name and
// the other links.
SearchHandler::Template ResultTemplate(UiFactory ui) {
  return [ui](Transform& parent, const platform::SpritePtr& icon) mutable {
    platform::Button* button = ui.CreateIconButton("Result", &parent, icon, "", ui.style().TouchSize(kResultHeight) - 8);
    button->gameObject().AddComponent<SearchOnClick>()->btn = button;
    return &button->gameObject();
  };
}

platform::RectTransform* BuildResultPanel(UiFactory& ui, Transform& parent) {
  platform::Image* panel = ui.CreatePanel("searchResults", &parent, ui.style().panelColor);
  RectTransform& rect = RectOf(*panel);
  const float row = ui.style().TouchSize(kResultHeight);
  // Room for a full list, with gaps only between rows: ten rows of 34 take 10 * 36 - 2 + 8 = 366
  // units.
  const float height = platform::NameRanking::kMostResults * (row + kResultGap) - kResultGap + 2 * kPanelPadding;
  // Offsets run from the upper right corner: a field 44 high ends at -54, so the panel starts at
  // -58. The field's height must come from the same TouchSize call as in BuildSearch, or the two
  // could overlap.
  UiFactory::Place(rect, {1, 1}, {-kMargin, -kMargin - ui.style().TouchSize(kFieldHeight) - 4}, {kFieldWidth, height});
  auto* layout = panel->gameObject().AddComponent<platform::GridLayoutGroup>();
  layout->cellSize = {kFieldWidth - 2 * kPanelPadding, row};
  layout->spacing = {0, kResultGap};
  layout->padding = {int(kPanelPadding), int(kPanelPadding), int(kPanelPadding), int(kPanelPadding)};
  layout->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 1;
  panel->gameObject().SetActive(false);
  return &rect;
}

}  // namespace

SearchHandler* BuildSearch(Transform& canvas, const SearchContext& context) {
  UiFactory ui(context.style);
  GameObject* root = GameObject::Create("Item Search", &canvas);
  UiFactory::Stretch(*root->AddComponent<RectTransform>());
  auto* sorting = root->AddComponent<platform::Canvas>();
  sorting->overrideSorting = true;
  sorting->sortingOrder = context.sortingOrder;

  platform::InputField* field = ui.CreateInputField("searchInput", &root->transform(), "Search items");
  UiFactory::Place(RectOf(*field), {1, 1}, {-kMargin, -kMargin}, {kFieldWidth, ui.style().TouchSize(kFieldHeight)});

  auto* search = root->AddComponent<SearchHandler>();
  search->txt = field;
  search->temp = BuildResultPanel(ui, root->transform());
  search->resultTemplate = ResultTemplate(ui);
  search->keys.markColor = context.style.itemHighlightColor;
  search->system = context.buildSystem;
  search->bm = context.blockMenu;
  // Without a catalogue no list is set here; TakeCatalogue skips null ones.
  if (const placement::Handler* catalogue = context.handler) {
    search->invBlocks = &catalogue->invBlocks;
    search->invProps = &catalogue->invProps;
    search->invBackgrounds = &catalogue->invBackgrounds;
    search->invSpecials = &catalogue->invSpecials;
    search->invWires = &catalogue->invWires;
  }
  return search;
}

}  // namespace tools
