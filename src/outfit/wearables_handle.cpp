/*
 * Builds the item browser once in Start, then switches sections by activating one grid and handing
 * it to the scroll view. A list's index, its grid's index and its section button's index are the
 * same number throughout.
 */
#include "outfit/wearables_handle.h"

#include <algorithm>

#include "outfit/wearables.h"
#include "outfit/wearables_slot.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace outfit {

void WearablesHandle::Start() {
  if (wear) wearablesList = &wear->wearablesDB;
  if (!wearablesList || !gridTemplate || !slotTemplate) return;
  // An empty list gets a grid too; skipping it would shift every later section.
  for (int i = 0; i < WearablesList::kListCount; ++i)
    grids_.push_back(gridTemplate(transform(), std::string(WearablesList::SectionName(i))));
  for (int i = 0; i < WearablesList::kListCount; ++i)
    for (const WearablesData& wd : wearablesList->List(i)) {
      if (!Wearable(wd)) continue;
      WearablesSlot* slot = slotTemplate(grids_[i]->transform());
      // The slot keeps the record's address, which relies on catalogue records never moving.
      slot->data = &wd;
      slot->eh = eh;
      // Named now, so a section not yet opened is found by its items' names.
      slot->gameObject().set_name(wd.name);
    }
  ChangeSection(0);
  for (std::size_t i = 0; i < switchBtn.size(); ++i)
    if (switchBtn[i]) switchBtn[i]->onClick.AddListener([this, i] { ChangeSection(int(i)); });
}

void WearablesHandle::ChangeSection(int index) {
  for (platform::GameObject* grid : grids_) grid->SetActive(false);
  // An index out of range leaves every grid hidden and `open_` unchanged.
  if (index < 0 || index >= int(grids_.size())) return;
  open_ = index;
  platform::GameObject& grid = *grids_[index];
  grid.SetActive(true);
  if (sr) {
    sr->content = grid.GetComponent<platform::RectTransform>();
    sr->set_verticalNormalizedPosition(1);
  }
  if (sectionTitle && wearablesList) {
    const auto& list = wearablesList->List(index);
    // Counts with the test Start uses to skip records, so the title matches the buttons made.
    const auto count = std::count_if(list.begin(), list.end(), [](const WearablesData& wd) { return Wearable(wd); });
    sectionTitle->text = std::string(WearablesList::SectionName(index)) + "  \u00b7  " + std::to_string(count) +
                         (count == 1 ? " item" : " items");
  }
}

}  // namespace outfit
