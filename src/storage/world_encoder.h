#pragma once
// Writing a world file, byte for byte as the program that wrote the files
// users already hold: the same records, the same object order (breadth
// first from the root) and the same object numbering.
#include <cstdint>
#include <vector>

#include "storage/block_list.h"
#include "storage/world_data.h"

namespace storage {

std::vector<std::uint8_t> EncodeWorld(const WorldData& world);
// The converted form, which the legacy conversion writes.
std::vector<std::uint8_t> EncodeWorld(const BlockList& world);

}  // namespace storage
