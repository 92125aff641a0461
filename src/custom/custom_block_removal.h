#pragma once
// Taking a custom block out of the open world, as one undo step: its entry
// leaves the world's list, its placed copies leave the grid, and the later
// blocks move up a number, their placed items renamed with them (and the
// pictures their records name, so a saved world finds every block's own
// picture). Undo puts the entry back at its place and the later blocks
// back under their old numbers before the history puts the copies back;
// redo takes them out again. Every step of the history meets the world's
// numbering it was recorded with, so undo and redo never make an item
// under a number that another block has.
#include <cstddef>
#include <memory>
#include <string>

#include "placement/action_tracker.h"
#include "platform/core/object.h"
#include "storage/world_data.h"

namespace platform {
class GameObject;
}

namespace placement {
class BuildSystem;
class XMLManager;
}  // namespace placement

namespace custom {

class CustomLogic;

// "Custom2 and its 3 placed copies", "Custom1 and its 1 placed copy".
std::string BlockAndCopies(const std::string& name, std::size_t copies);
// The placed items of the root under `name`, not already on their way out.
std::size_t PlacedCopies(platform::GameObject& root, const std::string& name);

class CustomBlockRemoval : public placement::StepEdit {
 public:
  // Takes the world's block `name` out, with its copies on `grid`, as one
  // step of the grid's undo history; false when the world has no such block.
  static bool Remove(const std::string& name, placement::XMLManager& manager, placement::BuildSystem& grid,
                     CustomLogic* slots);

  CustomBlockRemoval(std::size_t index, storage::CustomData entry, placement::XMLManager& manager,
                     placement::BuildSystem& grid, CustomLogic* slots);

  void TakeBack() override;
  void MakeAgain() override;

 private:
  // The position the block had, from 1.
  int Position() const { return int(index_) + 1; }
  void Renamed(int from, int to) const;
  void AfterChange() const;

  std::size_t index_;
  storage::CustomData entry_;
  platform::Ref<placement::XMLManager> manager_;
  platform::Ref<placement::BuildSystem> grid_;
  platform::Ref<CustomLogic> slots_;
};

}  // namespace custom
