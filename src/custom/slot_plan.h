#pragma once
// Which custom block slots the planner shows, worked out from the open
// world's stored custom blocks and the custom folder, and the renumbering
// of the stored blocks after one is removed. Slots are numbered from 1:
// first one per stored block, then one per usable picture file, numbers
// continuing after the stored blocks, then an empty placeholder. A world
// holds at most 50 slots.
//
// A file that cannot be a picture of 32 x 32 pixels gives no slot and no
// number (the next file takes it), with one line in the log and one in the
// plan's `passedOver`, which the customs panel shows. Its alternative
// picture is taken only at 32 x 32 too.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "storage/serial_list.h"
#include "storage/world_data.h"

namespace custom {

inline constexpr int kMaxCustomSlots = 50;

// "Custom" followed by the slot number.
std::string CustomName(int slotNum);

struct SlotSpec {
  int slotNum = 1;
  std::string name;
  bool fromData = false;
  // The stored category choice of a stored block.
  int layer = 0;
  std::vector<std::uint8_t> normalByte, altByte;
  // The picture files a new slot was made from.
  std::vector<std::filesystem::path> dir;
};

struct SlotPlan {
  std::vector<SlotSpec> slots;
  // The number of the last slot made, or beyond it when files were left
  // over past the limit.
  int counter = 0;
  // "CustomTree.png was passed over: it is not 32 x 32 pixels", one per file.
  std::vector<std::string> passedOver;
};

// The slots for a world's stored blocks and the folder (none: there is no
// custom folder). Files in `keptOut` are passed over: they are in the world
// already. So is, with a line in `passedOver`, a file whose pictures a
// stored block has (applied while its file could not leave the folder);
// when the folder's "applied" is no folder, a line says so.
SlotPlan PlanSlots(const std::vector<storage::CustomData>& stored, const std::optional<std::filesystem::path>& folder,
                   const std::set<std::filesystem::path>& keptOut = {});

// Gives every stored block the name of its position ("Custom1" for the
// first); the first position whose name changed, or 0 when none did.
int RenumberCustomBlocks(storage::SerialList<storage::CustomData>& custom);

}  // namespace custom
