#pragma once
// One item button of a palette grid. Its object's name says which catalogue
// item it offers; a click puts that item in the user's hand and leaves
// remove mode. While its item is in hand (in any of its pictures) the
// button reads as pressed (not interactive). A variant chosen on the bar
// is the hand's own copy of the item, never the catalogue's entry, so the
// item comes into the hand again with its base picture, from here or from
// the search. A small mark at its corner says that the item has variants.
#include <memory>

#include "placement/build_system.h"
#include "placement/inventory.h"
#include "placement/items.h"
#include "platform/ui/button.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/core/object.h"

namespace tools {

class SlotsHandler : public platform::Component {
 public:
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Button> button;
  // Shown when the item has variants, so the user knows before picking it.
  platform::Ref<platform::GameObject> variantMark;
  std::shared_ptr<placement::Items> thisItem;
  const placement::Inventory* invBlocks = nullptr;
  const placement::Inventory* invProps = nullptr;
  const placement::Inventory* invBackgrounds = nullptr;
  const placement::Inventory* invSpecials = nullptr;
  const placement::Inventory* invWires = nullptr;
  platform::Ref<placement::BuildSystem> system;

  void Start() override;
  void Update() override;
  void SetBlock();

  // The item of the first entry named `name`, searching the lists in order.
  std::shared_ptr<placement::Items> FindItem(const std::string& name) const;
};

}  // namespace tools
