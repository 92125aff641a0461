#pragma once
// The grids of item buttons of the side panel, one per palette category:
// blocks, props, backgrounds, specials and wires are made at start-up from
// the catalogue (one slot per entry, named after the entry), orbs and
// customs are laid out by the scene and filled by their own tools. One grid
// is shown at a time and is the scroll view's content.
//
// The palette numbers its categories in its own order (0 blocks, 1 props,
// 2 backgrounds ...), which is not the order of storage::ItemType.
#include <functional>

#include "placement/inventory.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/scroll_rect.h"

namespace tools {

class InvDisplay : public platform::Component {
 public:
  static constexpr int kGridCount = 7;
  // Makes one object under `parent` and returns it.
  using Template = std::function<platform::GameObject*(platform::Transform& parent)>;

  const placement::Inventory* invBlocks = nullptr;
  const placement::Inventory* invProps = nullptr;
  const placement::Inventory* invBackgrounds = nullptr;
  const placement::Inventory* invSpecials = nullptr;
  const placement::Inventory* invWires = nullptr;
  Template slotTemplate;
  Template gridTemplate;
  platform::Ref<platform::GameObject> blocks, props, backgrounds, specials, wires, orbs, customs;
  platform::Ref<platform::ScrollRect> rect;

  void Start() override;
  // Shows the grid of a palette category; any other value hides them all.
  void ChangeType(int value);
  // The grid of a palette category, nullptr outside 0 ... 6.
  platform::GameObject* GridOf(int value) const;

  static bool IsCategory(int value) { return value >= 0 && value < kGridCount; }

 private:
  platform::GameObject* MakeGrid(const char* name, const placement::Inventory* inventory);
};

}  // namespace tools
