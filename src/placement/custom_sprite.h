#pragma once
// Pictures of custom blocks: the user's 32 by 32 PNG files, stored in the
// world, drawn one pixel per 1/32 of a cell without smoothing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sprite.h"
#include "storage/world_data.h"

namespace placement {

inline constexpr std::string_view kCustomPrefix = "Custom";
// Appended to a custom block's name for its alternative picture ("Custom1alt").
inline constexpr std::string_view kCustomAltSuffix = "alt";

// Custom blocks are imported at 32 x 32; a stored picture may be up to this
// wide and tall, and a larger one is not decoded (the item shows the fallback).
inline constexpr int kMostCustomPictureSide = 256;

bool IsCustomName(std::string_view name);

// Decodes PNG bytes into a centred picture named `name`; nullptr (with a log
// line) when the bytes are not a picture or the picture is too large.
platform::SpritePtr MakeCustomSprite(std::span<const std::uint8_t> png, std::string name);

// The picture stored in `custom` under the picture name `name`: the normal
// picture of the entry of that name. A custom block saved while uncovered
// stores its alternative picture's name ("Custom1alt"), which no entry has;
// for such a name the entry without the trailing "alt" gives its
// alternative picture (its normal one when it has none), so the block comes
// back as itself. nullptr when no entry fits.
platform::SpritePtr FindCustomSprite(const std::vector<storage::CustomData>& custom, std::string_view name);

// Whether `custom` has the entry FindCustomSprite takes `name`'s picture from
// (whether or not that picture can be read).
bool HasCustomEntryFor(const std::vector<storage::CustomData>& custom, std::string_view name);

// The placeholder drawn for a custom block whose stored picture cannot be
// read, named `name` so the item is saved back under its own picture name.
platform::SpritePtr UnreadableCustomSprite(std::string name);

}  // namespace placement
