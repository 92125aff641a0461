/*
 * Puts the clicked result's item in hand: Start hooks the button, and a click looks the item up by
 * the object's name across the five lists.
 */
#include "tools/search_on_click.h"

#include "platform/core/game_object.h"
#include "tools/block_menu.h"
#include "tools/catalogue_lookup.h"

namespace tools {

void SearchOnClick::Start() {
  auto* button = btn.get();
  if (!button) return;
  platform::Ref<SearchOnClick> self(this);
  button->onClick.AddListener([self] {
    if (auto* click = self.get()) click->ChangeBlock();
  });
}

void SearchOnClick::ChangeBlock() {
  // Without a build system the lookup is skipped as well.
  if (auto* system = sys.get()) system->item = FindItem();
}

std::shared_ptr<placement::Items> SearchOnClick::FindItem() const {
  return FindCatalogueItem({invBlocks, invProps, invBackgrounds, invSpecials, invWires}, gameObject().name());
}

}  // namespace tools
