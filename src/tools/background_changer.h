#pragma once
// The world's background: one object per background, in the order that
// gives each its index in world files; exactly the one at `current` is
// shown. The orb buttons of the palette choose one, the chosen orb reading
// as pressed (not interactive). The world keeper stores `current` and gives
// back the stored index after loading the items; an index outside the list
// changes nothing, so a world from a later version with more backgrounds
// opens on the first one.
#include <vector>

#include "placement/world_hooks.h"
#include "platform/ui/button.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/game_object.h"

namespace tools {

class BackgroundChanger : public platform::Component, public placement::WorldBackground {
 public:
  std::vector<platform::Ref<platform::GameObject>> backgrounds;
  int current = 0;
  std::vector<platform::Ref<platform::Button>> buttons;

  void Change(int value);
  // Every orb can be chosen again except `chosen`.
  void ChangeInteract(platform::Button* chosen);

  int currentBackground() const override { return current; }
  // The stored index, and its orb marked.
  void ApplyBackground(int index) override;
};

}  // namespace tools
