#pragma once
// Keeps the designer's outfit and its undo history for the whole run, on an
// object that outlives the outfit scene: leaving for the menu and coming
// back, or clearing (which starts the scene again), finds them here.
#include <optional>

#include "outfit/outfit_history.h"
#include "platform/core/component.h"

namespace outfit {

class OutfitKeeper final : public platform::Component {
 public:
  static constexpr const char* kObjectName = "Outfit Keeper";

  // The run's keeper, made on first use.
  static OutfitKeeper& Find();

  // The outfit shown when the scene went away; none before the first
  // choice of gender and after clearing.
  std::optional<OutfitState> kept;
  OutfitHistory history;
};

}  // namespace outfit
