#pragma once
// One wearable of the outfit designer's catalogue: its name, the picture on
// its grid button, the visuals that show it on the character, the slots it
// takes, the body parts it covers and the flags the equip rules read.
//
// A visual is one object of the character. The catalogue numbers every
// visual when it loads (`id`), after the character's own body objects, so
// the equip rules work on plain visibility flags and the scene maps the
// numbers to its objects. An optional visual the record does not have keeps
// the id kNoVisual and every rule skips it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"

namespace outfit {

inline constexpr int kNoVisual = -1;

struct Visual {
  std::string picture;  // resource path of its picture; empty when absent
  int id = kNoVisual;
  explicit operator bool() const { return id != kNoVisual; }
};

// A named piece of a visual (an eye of a mask) drawn as its own object under
// the item's main visual, so a rule can give it a material of its own.
struct NamedPart {
  std::string name;
  Visual visual;
};

struct WearablesData {
  std::string name;
  std::string icon;
  Visual baseObj;
  Visual idle, shoot, fIdle, fShoot, hairHat, fhairHat, ewpr, dumb;
  std::vector<NamedPart> parts;
  bool canBeTextured = false;
  std::optional<platform::Material> colorSkin, colorEyebrows, skinOnly;
  // Body parts hidden while worn.
  bool head = false, torso = false, topArm = false, botArm = false, legs = false, eyeball = false, pupils = false,
       underGarment = false;
  // Equip slots taken while worn.
  bool weapons = false, back = false, tail = false, bottom_Item = false, gloves = false, shirt = false, pants = false,
       tights = false, neck = false, shoes = false, lens = false, hat = false, hair = false, beard = false, mask = false,
       nose = false, ears = false, earrings = false, eyebrows = false, glasses = false, teeth = false,
       familiar = false, body = false;
  bool isEKestra = false, gun = false, diffHead = false, hbHead = false, dumbHead = false, noRemove = false,
       legitHair = false, mount = false;
};

// The equip slots, in the order the record declares them.
enum class Slot {
  weapons, back, tail, bottom_Item, gloves, shirt, pants, tights, neck, shoes, lens, hat, hair, beard, mask,
  nose, ears, earrings, eyebrows, glasses, teeth, familiar, body
};
inline constexpr int kSlotCount = 23;

// The body parts a worn item may cover.
enum class Cover { head, torso, topArm, botArm, legs, eyeball, pupils, underGarment };
inline constexpr int kCoverCount = 8;

inline constexpr std::array<bool WearablesData::*, kSlotCount> kSlotFlags = {
    &WearablesData::weapons, &WearablesData::back,     &WearablesData::tail,     &WearablesData::bottom_Item,
    &WearablesData::gloves,  &WearablesData::shirt,    &WearablesData::pants,    &WearablesData::tights,
    &WearablesData::neck,    &WearablesData::shoes,    &WearablesData::lens,     &WearablesData::hat,
    &WearablesData::hair,    &WearablesData::beard,    &WearablesData::mask,     &WearablesData::nose,
    &WearablesData::ears,    &WearablesData::earrings, &WearablesData::eyebrows, &WearablesData::glasses,
    &WearablesData::teeth,   &WearablesData::familiar, &WearablesData::body};

inline constexpr std::array<bool WearablesData::*, kCoverCount> kCoverFlags = {
    &WearablesData::head, &WearablesData::torso, &WearablesData::topArm,  &WearablesData::botArm,
    &WearablesData::legs, &WearablesData::eyeball, &WearablesData::pupils, &WearablesData::underGarment};

inline bool Takes(const WearablesData& wd, Slot slot) { return wd.*kSlotFlags[int(slot)]; }
// A record that takes no slot cannot be worn: pressing it would change nothing.
inline bool Wearable(const WearablesData& wd) {
  for (auto flag : kSlotFlags)
    if (wd.*flag) return true;
  return false;
}
inline bool Covers(const WearablesData& wd, Cover part) { return wd.*kCoverFlags[int(part)]; }

// Names as the record spells its members.
const char* SlotName(Slot slot);
const char* CoverName(Cover part);

// Every visual of the record, optional ones included (absent ones too), the
// main visual first; named parts last.
template <class Fn>
void ForEachVisual(const WearablesData& wd, Fn&& fn) {
  for (const Visual* v : {&wd.baseObj, &wd.idle, &wd.shoot, &wd.fIdle, &wd.fShoot, &wd.hairHat, &wd.fhairHat,
                          &wd.ewpr, &wd.dumb})
    fn(*v);
  for (const NamedPart& part : wd.parts) fn(part.visual);
}

}  // namespace outfit
