#pragma once
// One result button of the item search, named after the catalogue entry it
// offers. A click puts that entry's item in hand; a name that no longer
// matches any entry leaves the hand empty, so nothing wrong is placed.
// Remove mode stays as it was.
#include <memory>

#include "placement/build_system.h"
#include "placement/inventory.h"
#include "placement/items.h"
#include "platform/ui/button.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace tools {

class BlockMenu;

class SearchOnClick : public platform::Component {
 public:
  platform::Ref<platform::Button> btn;
  platform::Ref<placement::BuildSystem> sys;
  platform::Ref<BlockMenu> bm;
  const placement::Inventory* invBlocks = nullptr;
  const placement::Inventory* invProps = nullptr;
  const placement::Inventory* invBackgrounds = nullptr;
  const placement::Inventory* invSpecials = nullptr;
  const placement::Inventory* invWires = nullptr;

  void Start() override;
  void ChangeBlock();
  std::shared_ptr<placement::Items> FindItem() const;
};

}  // namespace tools
