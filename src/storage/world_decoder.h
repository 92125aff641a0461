#pragma once
// Reading a world file. The stream's root object decides the form: a
// "WorldData" root is the current form, a "BlockList" root the converted
// form; anything else, or a stream that cannot be decoded, is not a world.
//
// Classes and members are found by their names, so member order does not
// matter and unknown members are ignored. A member that is missing takes its
// default (empty, zero, null); a member of the wrong kind makes the file not
// a world. Null elements of a stored list are skipped.
#include <cstdint>
#include <span>

#include "storage/result.h"
#include "storage/stored_world.h"

namespace storage {

// On failure the message begins with "not a world".
Result<StoredWorld> DecodeWorld(std::span<const std::uint8_t> bytes);

}  // namespace storage
