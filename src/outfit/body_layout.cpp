/*
 * Answers where a picture sits on the figure and in what order it is drawn. Anchors come from one
 * table, reached by name, by picture path or by body id. Layers come from two switches that share
 * one scale, higher being nearer the front, so body parts and clothes can be sorted together.
 * Everything here is computed from constants and arguments, without state.
 */
#include "outfit/body_layout.h"

#include <algorithm>
#include <array>
#include <string>

namespace outfit {

namespace {

// Names are matched exactly, case included. Each name PartAnchor returns, and "Base", must have a
// row here, or BodyAnchor and BodyPicture come back empty. The array size has to follow the number
// of rows.
constexpr std::array<Anchor, 17> kAnchors = {{
    {"Hat", 8, 0, 24, 14},      {"Hair", 10, 3, 20, 16},    {"Head", 12, 6, 16, 16},  {"Ears", 8, 8, 24, 12},
    {"Neck", 12, 20, 16, 6},    {"Torso", 12, 22, 16, 14},  {"Arms", 6, 22, 34, 16},  {"Legs", 12, 36, 16, 16},
    {"Feet", 10, 46, 20, 6},    {"Base", 0, 50, 40, 6},     {"Back", 2, 14, 36, 32},  {"Tail", 0, 30, 14, 16},
    {"Hand", 24, 14, 24, 28},   {"BackHand", 0, 24, 14, 20}, {"Familiar", 0, 2, 12, 12},
    {"Body", 12, 22, 16, 30},   {"Mount", 0, 34, 40, 22},
}};

// Body parts, back to front.
int PartLayer(Part part) {
  // The body keeps to layers 10 to 21. SlotLayer leaves that range free: 2 to 5 lie behind the
  // body, 22 and up in front of it, so a new part or slot must respect both switches.
  switch (part) {
    case Part::BotArm: return 10;
    case Part::Legs: return 11;
    case Part::Undergarment: return 12;
    case Part::Torso: return 13;
    case Part::Shirt: return 14;
    case Part::TopArm: case Part::TopArmShoot: return 15;
    case Part::Head: case Part::Dumb: return 16;
    case Part::Eyeballs: return 17;
    case Part::Pupils1: case Part::Pupils2: case Part::DumbPupils1: case Part::DumbPupils2: return 18;
    case Part::Eyebrows: return 19;
    case Part::Eyelash: return 20;
    case Part::Cute: case Part::HoldBreath: return 21;
  }
  return 0;
}

const char* PartAnchor(Part part) {
  switch (part) {
    case Part::Torso: case Part::Shirt: return "Torso";
    case Part::TopArm: case Part::TopArmShoot: case Part::BotArm: return "Arms";
    case Part::Legs: case Part::Undergarment: return "Legs";
    default: return "Head";
  }
}

// Clothes, back to front; a record takes the highest layer of its slots.
int SlotLayer(Slot slot) {
  switch (slot) {
    case Slot::back: return 2;
    case Slot::tail: return 3;
    case Slot::familiar: return 4;
    case Slot::bottom_Item: return 5;
    case Slot::tights: return 24;
    // Shoes, and a mount (in the shoes slot) with them, over the legs: the
    // rider sits on the mount, not in front of it.
    case Slot::shoes: return 27;
    case Slot::pants: return 26;
    case Slot::shirt: return 28;
    case Slot::gloves: return 31;
    case Slot::neck: return 32;
    case Slot::lens: return 34;
    case Slot::eyebrows: return 35;
    case Slot::teeth: return 36;
    case Slot::beard: return 37;
    case Slot::nose: return 38;
    case Slot::mask: return 39;
    case Slot::glasses: return 40;
    // A full suit's head stands in for the body's head: the face items,
    // ears, hair and hats worn with it are drawn over it.
    case Slot::body: return 22;
    case Slot::ears: return 42;
    case Slot::earrings: return 43;
    case Slot::hair: return 44;
    case Slot::hat: return 46;
    case Slot::weapons: return 48;
  }
  return 0;
}

}  // namespace

std::optional<Anchor> AnchorNamed(std::string_view name) {
  for (const Anchor& anchor : kAnchors)
    if (anchor.name == name) return anchor;
  return std::nullopt;
}

// The folder after the root, or after "Character/", names the anchor: "Outfit/Hat/a" and
// "Outfit/Character/Hat/a" both give "Hat". A file directly under "Outfit/" has no such folder and
// gives nothing, as does an unknown folder name.
std::optional<Anchor> AnchorOfPicture(std::string_view path) {
  constexpr std::string_view kRoot = "Outfit/";
  if (!path.starts_with(kRoot)) return std::nullopt;
  path.remove_prefix(kRoot.size());
  if (path.starts_with("Character/")) path.remove_prefix(10);
  const auto slash = path.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  return AnchorNamed(path.substr(0, slash));
}

std::optional<Anchor> BodyAnchor(int id) {
  // Base ids are settled first, by range: `kBaseIds` is included, `kBodyIds` is not.
  if (id >= kBaseIds && id < kBodyIds) return AnchorNamed("Base");
  Part part{};
  if (!BodyPartOf(id, &part)) return std::nullopt;
  return AnchorNamed(PartAnchor(part));
}

std::string BodyPicture(int id) {
  const auto anchor = BodyAnchor(id);
  const std::string name = BodyObjectName(id);
  if (!anchor || name.empty()) return {};
  // Has the form AnchorOfPicture reads, so the path leads back to the same anchor.
  return "Outfit/Character/" + std::string(anchor->name) + "/" + name;
}

int BodyLayer(int id) {
  Part part{};
  return BodyPartOf(id, &part) ? PartLayer(part) : 0;
}

// A visual is recognised by its address, so `visual` must be a member of `wd` itself; a copy would
// match none of the members and land one layer up. For a record taking pants and shirt the layer
// is max(26, 28) = 28: its `baseObj` is drawn at 28 and its `idle` at 29, still under gloves at
// 31. A record that takes no slot starts from 0.
int VisualLayer(const WearablesData& wd, const Visual& visual) {
  int layer = 0;
  for (int s = 0; s < kSlotCount; ++s)
    if (Takes(wd, Slot(s))) layer = std::max(layer, SlotLayer(Slot(s)));
  const bool sleeve = &visual == &wd.idle || &visual == &wd.shoot || &visual == &wd.fIdle || &visual == &wd.fShoot;
  const bool part = &visual != &wd.baseObj && !sleeve && &visual != &wd.hairHat && &visual != &wd.fhairHat &&
                    &visual != &wd.ewpr && &visual != &wd.dumb;
  return layer + (sleeve || part ? 1 : 0);
}

}  // namespace outfit
