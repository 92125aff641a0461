/*
 * Walks the catalogue's lists in order, keeps the first wearable of each name that the caller's
 * predicate accepts, and joins those names into bulleted lines.
 */
#include "outfit/outfit_list.h"

#include <algorithm>
#include <vector>

namespace outfit {
namespace {
// The mount list is the last one and is never listed.
constexpr int kListedLists = WearablesList::kListCount - 1;
}  // namespace

std::string OutfitListText(const WearablesList& list, const std::function<bool(const WearablesData&)>& shown) {
  std::vector<const std::string*> names;
  for (int i = 0; i < kListedLists; ++i)
    for (const WearablesData& wd : list.List(i)) {
      // This test comes before the name check, so a hidden record never blocks a shown one of the
      // same name.
      if (!shown(wd)) continue;
      const bool listed = std::any_of(names.begin(), names.end(), [&](const std::string* n) { return *n == wd.name; });
      if (!listed) names.push_back(&wd.name);
    }
  std::string text;
  for (const std::string* name : names) {
    if (!text.empty()) text += '\n';
    text += " \u2022 " + *name;
  }
  return text;
}

}  // namespace outfit
