#pragma once
// The item catalogue: one inventory per category, built from the item
// pictures when the planner opens. It starts before every other planner
// component (lowest execution order) so that they find it filled.
#include "placement/inventory.h"
#include "platform/core/component.h"
#include "storage/item_type.h"

namespace placement {

class Handler : public platform::Component {
 public:
  static constexpr int kExecutionOrder = -1000;

  Handler() { executionOrder = kExecutionOrder; }

  Inventory invBlocks;
  Inventory invProps;
  Inventory invBackgrounds;
  Inventory invSpecials;
  Inventory invWires;

  void Start() override;
  void OnApplicationQuit() override;

  void LoadBlocks() { LoadCategory(storage::ItemType::Blocks); }
  void LoadProps() { LoadCategory(storage::ItemType::Props); }
  void LoadBackground() { LoadCategory(storage::ItemType::Backgrounds); }
  void LoadSpecials() { LoadCategory(storage::ItemType::Specials); }
  void LoadWires() { LoadCategory(storage::ItemType::Wires); }

  Inventory& InventoryOf(storage::ItemType type);

 private:
  void LoadCategory(storage::ItemType type);
  void EmptyAll();
};

}  // namespace placement
