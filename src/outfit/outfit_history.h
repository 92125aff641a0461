#pragma once
// The designer's undo and redo: whole outfits, one a step. An outfit is
// small (a flag per object of the character), so a step keeps the outfit
// as it was rather than a way back to it, and undoing the most tangled
// press restores exactly what was drawn.
#include <cstddef>
#include <deque>
#include <optional>

#include "outfit/equip_rules.h"
#include "platform/base/math.h"

namespace outfit {

struct OutfitState {
  // False while the gender is still to be chosen (after clearing).
  bool chosen = false;
  RulesState rules;
  platform::Color background;
  bool operator==(const OutfitState&) const = default;
};

class OutfitHistory {
 public:
  static constexpr std::size_t kLimit = 500;

  // Keeps the outfit as it was before a change; what was undone is gone.
  void Record(OutfitState before);
  // The outfit to go back (or forth) to, given the one shown now.
  std::optional<OutfitState> Undo(OutfitState current);
  std::optional<OutfitState> Redo(OutfitState current);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }

 private:
  std::deque<OutfitState> undo_, redo_;
};

}  // namespace outfit
