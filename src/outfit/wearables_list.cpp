/*
 * Gives the catalogue's lists a common index and numbers the visuals of their records. Three
 * parallel tables turn an index into a list, a member name or a section name, and the searches,
 * counts and numbering walk the lists through that index. Visual ids follow list and record order,
 * so reordering either changes them.
 */
#include "outfit/wearables_list.h"

#include "outfit/body_objects.h"

namespace outfit {

namespace {

using ListMember = std::vector<WearablesData> WearablesList::*;

// The three tables below must agree entry by entry: index 7 is backHand here, "backHand" in
// kMembers and "Back Hand" in kSections.
constexpr std::array<ListMember, WearablesList::kListCount> kLists = {
    &WearablesList::hat,        &WearablesList::pants,         &WearablesList::shoes,     &WearablesList::shirt,
    &WearablesList::overalls,   &WearablesList::gloves,        &WearablesList::back,      &WearablesList::backHand,
    &WearablesList::beard,      &WearablesList::tights,        &WearablesList::masks,     &WearablesList::glasses,
    &WearablesList::contactLenses, &WearablesList::ears,       &WearablesList::eyebrows,  &WearablesList::neck,
    &WearablesList::hoodie,     &WearablesList::epicKestra,    &WearablesList::teeth,     &WearablesList::tails,
    &WearablesList::weapons,    &WearablesList::hairs,         &WearablesList::familiars, &WearablesList::mount};

constexpr std::array<std::string_view, WearablesList::kListCount> kMembers = {
    "hat",   "pants",  "shoes", "shirt",         "overalls", "gloves",   "back",       "backHand",
    "beard", "tights", "masks", "glasses",       "contactLenses", "ears", "eyebrows",  "neck",
    "hoodie", "epicKestra", "teeth", "tails",    "weapons",  "hairs",    "familiars",  "mount"};

constexpr std::array<std::string_view, WearablesList::kListCount> kSections = {
    "Hats",   "Pants",  "Shoes", "Shirts",         "Overalls", "Gloves", "Back",    "Back Hand",
    "Beards", "Tights", "Masks", "Glasses",        "Contact Lenses", "Ears", "Eyebrows", "Necks",
    "Hoodies", "Epic Kestra", "Teeths", "Tails",   "Weapons",  "Hairs",  "Familiars", "Mount"};

}  // namespace

// at() throws std::out_of_range for a bad index, so the -1 of IndexOfMember must be tested before
// it is passed on.
std::vector<WearablesData>& WearablesList::List(int index) { return this->*kLists.at(index); }
const std::vector<WearablesData>& WearablesList::List(int index) const { return this->*kLists.at(index); }
std::string_view WearablesList::MemberName(int index) { return kMembers.at(index); }
std::string_view WearablesList::SectionName(int index) { return kSections.at(index); }

int WearablesList::IndexOfMember(std::string_view member) {
  for (int i = 0; i < kListCount; ++i)
    if (kMembers[i] == member) return i;
  return -1;
}

// The result points into the list's vector and stays valid only while that vector is not
// reallocated.
const WearablesData* WearablesList::Find(int index, std::string_view name) const {
  for (const WearablesData& wd : List(index))
    if (wd.name == name) return &wd;
  return nullptr;
}

int WearablesList::RecordCount() const {
  int count = 0;
  for (int i = 0; i < kListCount; ++i) count += int(List(i).size());
  return count;
}

// A first record with pictures for baseObj and shoot and one named part gets kBodyIds, kBodyIds +
// 1 and kBodyIds + 2; its other visuals get kNoVisual. Counting restarts at kBodyIds, so a second
// run over unchanged lists gives the same ids.
void WearablesList::NumberVisuals() {
  int next = kBodyIds;
  for (int i = 0; i < kListCount; ++i)
    for (WearablesData& wd : List(i)) {
      for (Visual* v : {&wd.baseObj, &wd.idle, &wd.shoot, &wd.fIdle, &wd.fShoot, &wd.hairHat, &wd.fhairHat, &wd.ewpr,
                        &wd.dumb})
        v->id = v->picture.empty() ? kNoVisual : next++;
      // Named parts take a number without a look at their picture, unlike the visuals above.
      for (NamedPart& part : wd.parts) part.visual.id = next++;
    }
  visualCount = next;
}

}  // namespace outfit
