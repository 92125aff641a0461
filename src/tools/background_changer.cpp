/*
 * Switches which background object is active and keeps the palette's orbs in step with it.
 */
#include "tools/background_changer.h"

#include "platform/core/game_object.h"

namespace tools {
namespace {

void SetShown(const platform::Ref<platform::GameObject>& background, bool shown) {
  if (auto* object = background.get()) object->SetActive(shown);
}

}  // namespace

void BackgroundChanger::Change(int value) {
  // Choosing the shown one again must stop here, or the lines below would show it and then hide
  // it.
  if (value < 0 || value >= int(backgrounds.size()) || value == current) return;
  SetShown(backgrounds[std::size_t(value)], true);
  if (current >= 0 && current < int(backgrounds.size())) SetShown(backgrounds[std::size_t(current)], false);
  current = value;
}

void BackgroundChanger::ChangeInteract(platform::Button* chosen) {
  for (const auto& button : buttons)
    if (auto* orb = button.get()) orb->set_interactable(true);
  if (chosen) chosen->set_interactable(false);
}

void BackgroundChanger::ApplyBackground(int index) {
  Change(index);
  // Reads `current`, not `index`, so a refused index marks the orb of the background still shown.
  if (current >= 0 && current < int(buttons.size())) ChangeInteract(buttons[std::size_t(current)].get());
}

}  // namespace tools
