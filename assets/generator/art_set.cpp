/*
 * Draws each manifest item and then its variants into one flat list of pictures, refuses two
 * pictures with the same path, and writes the overrides of size and pivot as JSON. DrawAll runs
 * first, because SpriteLooksJson works from its list. Each picture points at its item inside the
 * manifest, so the manifest must outlive the list and its items must not move meanwhile.
 */
#include "art_set.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "art_error.h"
#include "recipe.h"

namespace assetgen {

namespace {

// Where the planner looks up an item's variants (alternative, switch and
// animation pictures), by the item's name.
std::string VariantPath(const ArtItem& item, VariantKind kind, int number) {
  switch (kind) {
    // The number is left out here, so two alt blocks on one item give the same path and DrawAll
    // refuses them.
    case VariantKind::Alt: return "Planner/Alt/" + item.name + " alt";
    case VariantKind::Switch: return "Planner/Switch/" + item.name + " " + std::to_string(number);
    case VariantKind::Frame: return "Planner/Animations/" + item.name + " " + std::to_string(number);
  }
  return {};
}

// Item names become file names: keep them plain.
void CheckName(const ArtItem& item) {
  // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed, and would
  // count as control characters.
  const bool plain = std::none_of(item.name.begin(), item.name.end(), [](char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
  });
  // front() and back() need a name that is not empty, which ManifestReader makes sure of.
  if (!plain || item.name.front() == ' ' || item.name.back() == ' ' || item.name.front() == '.')
    throw ArtError(item.where + ": \"" + item.name + "\" cannot be a file name");
}

void DrawItem(const Manifest& manifest, const ArtItem& item, std::vector<Picture>& out) {
  CheckName(item);
  const Recipe recipe(manifest, item.name);
  Canvas base(item.width, item.height);
  recipe.Draw(item.ops, 0, base);
  // An item "Hat" in folder "." gets the path "Hat"; in folder "Icons" it gets "Icons/Hat".
  const std::string path = item.folder == "." ? item.name : item.folder + "/" + item.name;
  out.push_back({path, base, &item});
  for (const ArtVariant& variant : item.variants)
    for (int number : variant.numbers) {
      Canvas canvas(item.width, item.height);
      // The item's steps are run again with this number instead of copying base, so a step that
      // uses $k can differ from frame to frame.
      if (!variant.fresh) recipe.Draw(item.ops, number, canvas);
      recipe.Draw(variant.ops, number, canvas);
      out.push_back({VariantPath(item, variant.kind, number), std::move(canvas), &item});
    }
}

std::string FormatNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::vector<Picture> DrawAll(const Manifest& manifest) {
  std::vector<Picture> pictures;
  for (const ArtItem& item : manifest.items) DrawItem(manifest, item, pictures);
  std::map<std::string, const ArtItem*> seen;
  for (const Picture& picture : pictures) {
    // emplace keeps the entry that is already there, so on a clash it->second is the earlier item
    // and the message can name both places.
    const auto [it, fresh] = seen.emplace(picture.path, picture.item);
    if (!fresh)
      throw ArtError(picture.item->where + ": the picture \"" + picture.path + "\" is also made by " + it->second->where);
  }
  return pictures;
}

std::string SpriteLooksJson(const std::vector<Picture>& pictures) {
  std::map<std::string, std::string> entries;
  for (const Picture& picture : pictures) {
    const ArtItem& item = *picture.item;
    // Variants take their item's values, so each of its pictures gets an entry of its own.
    if (!item.pixelsPerUnit && !item.pivot) continue;
    std::string entry;
    if (item.pixelsPerUnit) entry += "\"pixelsPerUnit\": " + FormatNumber(*item.pixelsPerUnit);
    if (item.pivot) {
      if (!entry.empty()) entry += ", ";
      entry += "\"pivot\": [" + FormatNumber(item.pivot->first) + ", " + FormatNumber(item.pivot->second) + "]";
    }
    entries[picture.path] = "{" + entry + "}";
  }
  std::string json = "{";
  // The text is longer than the opening brace once an entry is in, so every entry but the first
  // gets a comma before it.
  for (const auto& [path, entry] : entries) json += (json.size() > 1 ? ",\n  " : "\n  ") + JsonString(path) + ": " + entry;
  return json + (entries.empty() ? "}\n" : "\n}\n");
}

}  // namespace assetgen
