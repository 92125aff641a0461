/*
 * Builds five category grids at start-up and switches the scroll view between all seven. Start
 * runs MakeGrid for each catalogue list and ends with ChangeType(0), which reaches the grids
 * through GridOf. The templates and lists are read in Start, so they have to be set before it
 * runs.
 */
#include "tools/inv_display.h"

#include "platform/ui/rect_transform.h"

namespace tools {

void InvDisplay::Start() {
  blocks = MakeGrid("Blocks", invBlocks);
  props = MakeGrid("Props", invProps);
  backgrounds = MakeGrid("Backgrounds", invBackgrounds);
  specials = MakeGrid("Specials", invSpecials);
  wires = MakeGrid("Wires", invWires);
  ChangeType(0);
}

platform::GameObject* InvDisplay::MakeGrid(const char* name, const placement::Inventory* inventory) {
  if (!gridTemplate) return nullptr;
  platform::GameObject* grid = gridTemplate(transform());
  grid->set_name(name);
  // Without a list or a slot template the grid stays empty but can still be shown.
  if (!inventory || !slotTemplate) return grid;
  for (const placement::InventorySlot& slot : inventory->Container) slotTemplate(grid->transform())->set_name(slot.name);
  return grid;
}

platform::GameObject* InvDisplay::GridOf(int value) const {
  switch (value) {
    case 0: return blocks.get();
    case 1: return props.get();
    case 2: return backgrounds.get();
    case 3: return specials.get();
    case 4: return wires.get();
    case 5: return orbs.get();
    case 6: return customs.get();
    default: return nullptr;
  }
}

void InvDisplay::ChangeType(int value) {
  // Hiding first covers the orbs and customs grids too, and an unknown value such as 7 leaves
  // nothing shown.
  for (int category = 0; category < kGridCount; ++category)
    if (auto* grid = GridOf(category)) grid->SetActive(false);
  platform::GameObject* shown = GridOf(value);
  if (!shown) return;
  shown->SetActive(true);
  if (auto* scroll = rect.get()) scroll->content = shown->GetComponent<platform::RectTransform>();
}

}  // namespace tools
