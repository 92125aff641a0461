#pragma once
// The wearables catalogue: 24 category lists in a fixed order, the index of
// a list being the index of its section on the outfit screen. The lists are
// for browsing; what a record does when worn is decided by its own flags.
//
// Records never move once the catalogue is loaded: the equip state, the
// grid buttons and the search hold references to them.
#include <array>
#include <string_view>
#include <vector>

#include "outfit/wearables_data.h"

namespace outfit {

struct WearablesList {
  std::vector<WearablesData> hat, pants, shoes, shirt, overalls, gloves, back, backHand, beard, tights, masks,
      glasses, contactLenses, ears, eyebrows, neck, hoodie, epicKestra, teeth, tails, weapons, hairs, familiars,
      mount;
  // One more than the highest visual number in use: the size of the
  // character's table of objects (body objects first).
  int visualCount = 0;

  static constexpr int kListCount = 24;
  std::vector<WearablesData>& List(int index);
  const std::vector<WearablesData>& List(int index) const;
  // The member's name ("backHand") and the section's name ("Back Hand").
  static std::string_view MemberName(int index);
  static std::string_view SectionName(int index);
  // The index of the list with this member name, or -1.
  static int IndexOfMember(std::string_view member);

  // The first record named `name` in the list, or nullptr.
  const WearablesData* Find(int index, std::string_view name) const;
  int RecordCount() const;
  // Gives every visual a number, list by list and record by record, from
  // kBodyIds up, and sets visualCount. Run once the lists are filled.
  void NumberVisuals();
};

}  // namespace outfit
