/*
 * Turns the PNG bytes stored for custom blocks into sprites. FindCustomSprite chooses the entry
 * and which of its pictures to use, and MakeCustomSprite decodes it. HasCustomEntryFor follows the
 * same name rules without decoding, so a caller can tell a missing entry from an unreadable
 * picture.
 */
#include "placement/custom_sprite.h"

#include <algorithm>

#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "platform/base/log.h"

namespace placement {
namespace {

// A 32 pixel wide picture spans one cell, a 64 pixel one spans two.
constexpr float kCustomPixelsPerUnit = 32;
constexpr const char* kUnreadablePicture = "Planner/Placeholders/Unreadable Picture";

const storage::CustomData* EntryNamed(const std::vector<storage::CustomData>& custom, std::string_view name) {
  auto it = std::find_if(custom.begin(), custom.end(), [&](const storage::CustomData& c) { return c.name == name; });
  return it == custom.end() ? nullptr : &*it;
}

bool HasAlt(const storage::CustomData& entry) { return entry.alt && !entry.alt->empty(); }

// "Custom1alt" gives "Custom1". A name without the suffix, or the bare suffix, gives an empty
// view, which callers take as no base name.
std::string_view WithoutAltSuffix(std::string_view name) {
  return name.ends_with(kCustomAltSuffix) ? name.substr(0, name.size() - kCustomAltSuffix.size()) : std::string_view{};
}

}  // namespace

bool IsCustomName(std::string_view name) { return name.starts_with(kCustomPrefix); }

platform::SpritePtr MakeCustomSprite(std::span<const std::uint8_t> png, std::string name) {
  std::string error;
  auto image = platform::DecodeImage(png, &error, kMostCustomPictureSide);
  if (!image) {
    platform::Log::Error("custom block picture \"" + name + "\" cannot be read: " + error);
    return nullptr;
  }
  auto texture = platform::Texture::Fixed(std::move(*image));
  texture->filterMode = platform::FilterMode::Point;
  // Copied, since the return below moves name into the sprite.
  texture->name = name;
  return platform::Sprite::Create(std::move(texture), kCustomPixelsPerUnit, {0.5f, 0.5f}, std::move(name));
}

platform::SpritePtr FindCustomSprite(const std::vector<storage::CustomData>& custom, std::string_view name) {
  // The exact name wins, so an entry itself called "Custom1alt" comes before the alternative of
  // "Custom1".
  if (const auto* entry = EntryNamed(custom, name)) return MakeCustomSprite(entry->normal, std::string(name));
  std::string_view base = WithoutAltSuffix(name);
  const auto* entry = base.empty() ? nullptr : EntryNamed(custom, base);
  if (!entry) return nullptr;
  if (HasAlt(*entry)) return MakeCustomSprite(*entry->alt, std::string(name));
  // Named after the entry, not the request: "Custom1alt" without an alternative comes back as
  // "Custom1".
  return MakeCustomSprite(entry->normal, std::string(base));
}

bool HasCustomEntryFor(const std::vector<storage::CustomData>& custom, std::string_view name) {
  if (EntryNamed(custom, name)) return true;
  std::string_view base = WithoutAltSuffix(name);
  return !base.empty() && EntryNamed(custom, base);
}

platform::SpritePtr UnreadableCustomSprite(std::string name) {
  auto placeholder = platform::Resources::LoadSprite(kUnreadablePicture);
  if (!placeholder) return nullptr;
  // A new sprite over the same texture, so the loaded placeholder keeps its own name.
  return platform::Sprite::Create(placeholder->texture, placeholder->pixelsPerUnit, placeholder->pivot, std::move(name));
}

}  // namespace placement
