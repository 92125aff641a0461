#pragma once
// A world as a file holds it: the current form, or the converted form that
// the legacy conversion wrote and the planner rewrites at its first save.
#include <variant>

#include "storage/block_list.h"
#include "storage/world_data.h"

namespace storage {

using StoredWorld = std::variant<WorldData, BlockList>;

}  // namespace storage
