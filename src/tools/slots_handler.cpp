/*
 * Start looks the item up once by the object's name and finds the build system; from then on
 * clicks and the per-frame Update work on these two, and do nothing while either is absent.
 */
#include "tools/slots_handler.h"

#include "platform/core/game_object.h"
#include "tools/catalogue_lookup.h"
#include "tools/switcher.h"

namespace tools {

std::shared_ptr<placement::Items> SlotsHandler::FindItem(const std::string& name) const {
  return FindCatalogueItem({invBlocks, invProps, invBackgrounds, invSpecials, invWires}, name);
}

void SlotsHandler::Start() {
  thisItem = FindItem(gameObject().name());
  if (auto* picture = icon.get()) picture->sprite = thisItem ? thisItem->sprite : nullptr;
  if (auto* mark = variantMark.get()) mark->SetActive(thisItem && Switcher::HasVariants(thisItem->name));
  if (auto* placement = platform::GameObject::Find("Block Placement"))
    system = placement->GetComponent<placement::BuildSystem>();
  if (auto* target = button.get()) {
    // Capturing a Ref lets the click check that this component can still be reached before it
    // calls SetBlock.
    platform::Ref<SlotsHandler> self(this);
    target->onClick.AddListener([self] {
      if (auto* slot = self.get()) slot->SetBlock();
    });
  }
}

void SlotsHandler::SetBlock() {
  auto* builder = system.get();
  if (!builder || !thisItem) return;
  builder->item = thisItem;
  builder->remove = false;
}

void SlotsHandler::Update() {
  auto* builder = system.get();
  auto* target = button.get();
  if (!builder || !target || !thisItem) return;
  const placement::Items* hand = builder->item.get();
  // Compared by name and type, not by pointer, since a variant in hand is a separate copy.
  const bool inHand = hand && hand->name == thisItem->name && hand->type == thisItem->type;
  if (target->interactable() == inHand) target->set_interactable(!inHand);
}

}  // namespace tools
