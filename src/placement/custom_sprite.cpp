/*
 * Turns the PNG bytes a world stores for its custom blocks into sprites. A look-up tries the full
 * name against the entries first, then the name without its alternative suffix, and both ways end
 * in the same decoding step. Nothing is cached here, so each look-up that finds an entry decodes
 * its picture again.
 */
#include "placement/custom_sprite.h"

#include <algorithm>

#include "platform/render/image_file.h"
#include "platform/base/log.h"

namespace placement {
namespace {

// A picture 32 pixels wide spans one cell, one of 64 pixels two.
constexpr float kCustomPixelsPerUnit = 32;

// The result points into `custom` and holds only while that vector is unchanged; of equal names
// the first wins.
const storage::CustomData* EntryNamed(const std::vector<storage::CustomData>& custom, std::string_view name) {
  auto it = std::find_if(custom.begin(), custom.end(), [&](const storage::CustomData& c) { return c.name == name; });
  return it == custom.end() ? nullptr : &*it;
}

bool HasAlt(const storage::CustomData& entry) { return entry.alt && !entry.alt->empty(); }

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
  texture->name = name;
  return platform::Sprite::Create(std::move(texture), kCustomPixelsPerUnit, {0.5f, 0.5f}, std::move(name));
}

platform::SpritePtr FindCustomSprite(const std::vector<storage::CustomData>& custom, std::string_view name) {
  if (const auto* entry = EntryNamed(custom, name)) return MakeCustomSprite(entry->normal, std::string(name));
  if (!name.ends_with(kCustomAltSuffix)) return nullptr;
  std::string_view base = name.substr(0, name.size() - kCustomAltSuffix.size());
  const auto* entry = EntryNamed(custom, base);
  if (!entry) return nullptr;
  if (HasAlt(*entry)) return MakeCustomSprite(*entry->alt, std::string(name));
  // The sprite gets the base name here: "Custom1alt" without an alternative picture comes back
  // named "Custom1".
  return MakeCustomSprite(entry->normal, std::string(base));
}

}  // namespace placement
