#pragma once
// An outfit as the user would name it, apart from how the rules draw it:
// the gender, the records worn, the records break mode drew over them, and
// the background. Share codes and saved outfits carry this form; dressing a
// character by it presses the records in the catalogue's order, so the same
// summary always gives the same picture.
#include <string>
#include <vector>

#include "outfit/equip_rules.h"
#include "platform/base/math.h"

namespace outfit {

// A record by its list and its place in that list; a newer catalogue adds
// records at the ends of its lists, so older places keep their meaning.
struct RecordRef {
  int list = 0;
  int position = 0;
  bool operator==(const RecordRef&) const = default;
};

struct OutfitSummary {
  bool female = false;
  bool breakMode = false;
  platform::Color background;
  std::vector<RecordRef> worn;    // in the slots
  std::vector<RecordRef> layers;  // drawn in break mode, no longer in a slot
  bool operator==(const OutfitSummary&) const = default;
};

OutfitSummary Summarise(const EquipRules& rules, platform::Color background);

// The rules' state for a summary; records the catalogue does not have are
// left out and named in `leftOut` ("Hats #31").
struct DressedOutfit {
  RulesState rules;
  std::vector<std::string> leftOut;
};
DressedOutfit Dress(const WearablesList& catalogue, const platform::Material& baseMat, const OutfitSummary& summary);

const WearablesData* RecordOf(const WearablesList& catalogue, RecordRef ref);
// How a record the catalogue lacks is named to the user.
std::string UnknownRecordName(RecordRef ref);

}  // namespace outfit
