#pragma once
// The JSON form of a world, for people and scripts: "form" names the root
// class ("WorldData" or "BlockList"), byte arrays are base64, a missing
// picture is null, and numbers are the shortest that read back to the same
// value (whole numbers without a point; a float that is not finite is the
// text "NaN", "Infinity" or "-Infinity").
//
// A list is taken to be built by successive additions to a new list.
// Where the stored list differs, the JSON says so after the members:
// "customCapacity" / "listCapacity" give the capacity the list was created
// with, and "customVersion" / "listVersion" its change counter, so dumping a
// world file and packing the JSON again gives the same bytes.
#include <string>
#include <string_view>

#include "storage/result.h"
#include "storage/stored_world.h"

namespace storage {

// Indented by two spaces, with a final line end.
std::string WorldToJson(const StoredWorld& world);

// On failure the message says which value is wrong and why.
Result<StoredWorld> WorldFromJson(std::string_view text);

}  // namespace storage
