#pragma once
// Undo and redo in the designer (the undo and redo buttons, Ctrl+Z, and
// Ctrl+Y or Ctrl+Shift+Z), and the outfit kept for the next visit: every
// change the character announces (an item pressed, clearing, break mode,
// the background colour) is one step, and the outfit after it is what the
// run's OutfitKeeper holds. When the scene starts with a kept outfit, the
// character is drawn in it at once, without the gender choice.
#include <optional>

#include "outfit/outfit_history.h"
#include "platform/core/component.h"

namespace platform {
class Button;
class Camera;
class GameObject;
}  // namespace platform

namespace outfit {

class EquipHandle;
class OutfitKeeper;

class OutfitEditor final : public platform::Component {
 public:
  EquipHandle* eh = nullptr;
  platform::Camera* mainCamera = nullptr;
  platform::Button *undoBtn = nullptr, *redoBtn = nullptr;
  platform::GameObject* genderChoice = nullptr;
  platform::GameObject* breakerTxt = nullptr;

  void Start() override;
  void Update() override;

  void Undo();
  void Redo();
  // The outfit as drawn now, and drawing one (a saved outfit, a share code).
  OutfitState Current() const;
  // As one step of the history; false when the outfit does not fit the catalogue.
  bool Open(const OutfitState& state);

 private:
  bool Show(const OutfitState& state);
  void Refresh();

  OutfitKeeper* keeper_ = nullptr;
  std::optional<OutfitState> before_;
  platform::Color startBackground_;
};

}  // namespace outfit
