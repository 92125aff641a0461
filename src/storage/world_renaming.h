#pragma once
// Renaming and duplicating a world from the world list. `name` is a name
// NewWorldName gave; `world` is a name as the world list has it.
//
// Nothing is ever written over a file, and a failure loses nothing: the
// world file moves (or is copied) in one step under the new name, which
// fails when the name was taken meanwhile, and only after it moved do its
// restore points and legacy picture follow, each in one step that leaves
// it where it was when it fails. A rename holds the world's lock throughout,
// so it is refused while another run of the app has the world open, and no
// run can open it half renamed. A duplicate is locked from the moment it has
// its name until it is written whole.
#include <optional>
#include <string>

#include "storage/result.h"

namespace storage {

// The world file, its restore points (their times kept; a time the new name
// has a point of already goes a second later) and its legacy temp picture
// take the new name; the thumbnail is the world file's own. Succeeds with
// a note for the world list when some restore points stay under the old
// name (empty when all moved), or fails with why nothing was renamed.
Result<std::string> RenameWorld(const std::string& world, const std::string& name);

// A copy of the world file under the new name, its restore points left to
// the original. Returns why there is no copy, or nullopt.
std::optional<std::string> DuplicateWorld(const std::string& world, const std::string& name);

}  // namespace storage
