/*
 * Turns the drawn state of the rules into lists of records and back. Summarise reads slots and
 * drawn objects off the rules; Dress starts fresh rules, presses the records again and hands over
 * the resulting state. Both name records by list and position, which RecordOf checks against the
 * catalogue.
 */
#include "outfit/outfit_summary.h"

#include <algorithm>

namespace outfit {

namespace {

// Walks list by list, so the result does not depend on the order in which items were pressed.
std::vector<RecordRef> RefsInWalkOrder(const WearablesList& catalogue, auto&& wanted) {
  std::vector<RecordRef> refs;
  for (int list = 0; list < WearablesList::kListCount; ++list) {
    const auto& records = catalogue.List(list);
    for (int i = 0; i < int(records.size()); ++i)
      if (wanted(records[i])) refs.push_back({list, i});
  }
  return refs;
}

bool Drawn(const EquipRules& rules, const WearablesData& wd) {
  return rules.shown(wd.baseObj) || rules.shown(wd.ewpr) || rules.shown(wd.dumb);
}

}  // namespace

const WearablesData* RecordOf(const WearablesList& catalogue, RecordRef ref) {
  if (ref.list < 0 || ref.list >= WearablesList::kListCount) return nullptr;
  const auto& records = catalogue.List(ref.list);
  return ref.position >= 0 && ref.position < int(records.size()) ? &records[ref.position] : nullptr;
}

// Places count from 0 but are named from 1: position 30 reads as #31.
std::string UnknownRecordName(RecordRef ref) {
  const bool knownList = ref.list >= 0 && ref.list < WearablesList::kListCount;
  return (knownList ? std::string(WearablesList::SectionName(ref.list)) : "List " + std::to_string(ref.list)) +
         " #" + std::to_string(ref.position + 1);
}

OutfitSummary Summarise(const EquipRules& rules, platform::Color background) {
  OutfitSummary summary{rules.female, rules.breakMe, background, {}, {}};
  auto inASlot = [&rules](const WearablesData& wd) {
    // Compares addresses, so two records with equal contents stay distinct.
    for (int s = 0; s < kSlotCount; ++s)
      if (rules.slot(Slot(s)) == &wd) return true;
    return false;
  };
  summary.worn = RefsInWalkOrder(rules.catalogue(), inASlot);
  if (rules.breakMe)
    summary.layers = RefsInWalkOrder(rules.catalogue(),
                                     [&](const WearablesData& wd) { return !inASlot(wd) && Drawn(rules, wd); });
  return summary;
}

DressedOutfit Dress(const WearablesList& catalogue, const platform::Material& baseMat, const OutfitSummary& summary) {
  EquipRules rules(catalogue, baseMat);
  rules.female = summary.female;
  rules.ChangeGender();
  rules.Start();
  DressedOutfit out;
  auto press = [&](const std::vector<RecordRef>& refs) {
    for (RecordRef ref : refs) {
      const WearablesData* wd = RecordOf(catalogue, ref);
      if (!wd) {
        out.leftOut.push_back(UnknownRecordName(ref));
        continue;
      }
      // A record already drawn would be taken off by a second press.
      if (!Drawn(rules, *wd)) rules.EquipThis(*wd);
    }
  };
  press(summary.worn);
  // Break mode comes between the two lists because layers are records drawn outside the slots,
  // which Summarise reports only in that mode.
  if (summary.breakMode) rules.BreakAll();
  press(summary.layers);
  out.rules = rules.Save();
  return out;
}

}  // namespace outfit
