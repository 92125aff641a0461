#pragma once
// One item button of a palette grid. Its object's name says which catalogue
// item it offers; a click puts that item in the user's hand and leaves
// remove mode. While its item is in hand the button reads as pressed (not
// interactive). When the hand moves on to another item, the item goes back
// to its base picture, so a variant chosen on the bar lasts only while the
// item is in hand. The slot runs only while its grid is shown, so an item
// chosen from another grid keeps its variant until this grid shows again.
// A small mark at its corner says that the item has variants.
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

 private:
  bool inHand_ = false;
};

}  // namespace tools
