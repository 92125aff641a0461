#pragma once
// Reading a world file. The stream's root object decides the form: a
// "WorldData" root is the current form, a "BlockList" root the converted
// form; anything else, or a stream that cannot be decoded, is not a world.
//
// Classes and members are found by their names, so member order does not
// matter and unknown members are ignored. A member that is missing takes its
// default (empty, zero, null); a member of the wrong kind makes the file not
// a world. Null elements of a stored list are skipped.
//
// A stream may refer to one object from many members, and each gets its own
// copy, so the decoded size is bounded (64 times the file's size, at least
// 1 MB and at most 512 MB): past it the file is not a world.
#include <cstdint>
#include <span>

#include "storage/result.h"
#include "storage/stored_world.h"

namespace storage {

// The stream header every world file begins with, so a file can be judged
// by its first bytes before the rest is read.
inline constexpr std::size_t kWorldHeaderBytes = 17;
bool BeginsLikeAWorld(std::span<const std::uint8_t> head);

// On failure the message begins with "not a world".
Result<StoredWorld> DecodeWorld(std::span<const std::uint8_t> bytes);

// The thumbnail a current-form world holds, as a view into `bytes`, read
// without the rest of the world: the stream is read only up to the
// thumbnail's end (which a world writes first), and checked as far as it
// is read, so damage after the thumbnail goes unnoticed. Empty for a
// converted-form world and one without a thumbnail. On failure the message
// begins with "not a world".
Result<std::span<const std::uint8_t>> DecodeWorldThumbnail(std::span<const std::uint8_t> bytes);

}  // namespace storage
