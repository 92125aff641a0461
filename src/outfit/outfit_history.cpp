/*
 * Moves whole outfits between two stacks: going back or forth pops one stack and pushes the outfit
 * shown now on the other, so each step can be reversed.
 */
#include "outfit/outfit_history.h"

#include <utility>

namespace outfit {

void OutfitHistory::Record(OutfitState before) {
  redo_.clear();
  undo_.push_back(std::move(before));
  // A 501st step pushes out the oldest.
  if (undo_.size() > kLimit) undo_.pop_front();
}

std::optional<OutfitState> OutfitHistory::Undo(OutfitState current) {
  if (undo_.empty()) return std::nullopt;
  OutfitState target = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(std::move(current));
  return target;
}

std::optional<OutfitState> OutfitHistory::Redo(OutfitState current) {
  if (redo_.empty()) return std::nullopt;
  OutfitState target = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(std::move(current));
  return target;
}

}  // namespace outfit
